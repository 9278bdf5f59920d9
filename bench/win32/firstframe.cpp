// firstframe COUNT EDITOR FOLDER PLAIN ONELABEL: the time from starting a program to its
// first frame, for Corvane.exe and the plain window (PLAIN, plainwindow.cpp) on FOLDER and
// for the one-label window (ONELABEL), in COUNT rounds of one start of each, each program
// starting the round in turn. A program's first frame is when its window is visible
// and its thread first waits for input with nothing left to do (WaitForInputIdle), which
// follows the first WM_PAINT of everything shown. One start of each comes first and is not
// counted. Prints each round, then the medians and the medians of the rounds' ratios
// (Corvane.exe against each of the two others).

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Window {
    DWORD process;
    bool found = false;
};

BOOL CALLBACK FindVisible(HWND window, LPARAM l) {
    auto* wanted = reinterpret_cast<Window*>(l);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process == wanted->process && ::IsWindowVisible(window)) {
        wanted->found = true;
        return FALSE;
    }
    return TRUE;
}

// Milliseconds to the first frame, or a negative number when the program did not show one.
double FirstFrame(const std::wstring& commandLine) {
    std::wstring line = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    LARGE_INTEGER frequency, start, now;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&start);
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process)) {
        return -1;
    }
    const auto since = [&] {
        ::QueryPerformanceCounter(&now);
        return 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) /
               static_cast<double>(frequency.QuadPart);
    };
    double elapsed = -1;
    while (since() < 30000) {
        if (::WaitForInputIdle(process.hProcess, 50) != 0) {
            ::Sleep(1);
            continue;
        }
        Window window{process.dwProcessId};
        ::EnumWindows(FindVisible, reinterpret_cast<LPARAM>(&window));
        if (window.found) {
            elapsed = since();
            break;
        }
        ::Sleep(1);
    }
    ::TerminateProcess(process.hProcess, 0);
    ::WaitForSingleObject(process.hProcess, 10000);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return elapsed;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

// One program measured: its command line and its times.
struct Program {
    const char* name;
    std::wstring commandLine;
    std::vector<double> times;
};

int wmain(int argc, wchar_t** argv) {
    if (argc != 6) {
        std::fputs("usage: firstframe COUNT EDITOR FOLDER PLAIN ONELABEL\n", stderr);
        return 2;
    }
    const int count = std::max(1, _wtoi(argv[1]));
    const std::wstring folder = L" \"" + std::wstring(argv[3]) + L"\"";
    std::vector<Program> programs{
        {"Corvane.exe", L"\"" + std::wstring(argv[2]) + L"\"" + folder, {}},
        {"plain window", L"\"" + std::wstring(argv[4]) + L"\"" + folder, {}},
        {"one label", L"\"" + std::wstring(argv[5]) + L"\"", {}},
    };
    // The first start of each in a fresh prefix fills Wine's caches: not counted.
    for (const Program& program : programs) {
        if (FirstFrame(program.commandLine) < 0) {
            std::fprintf(stderr, "firstframe: %s showed no window\n", program.name);
            return 1;
        }
    }
    std::vector<double> toPlain, toOneLabel;
    for (int round = 0; round < count; ++round) {
        // Each program starts first, second and third in turn.
        for (std::size_t k = 0; k < programs.size(); ++k) {
            Program& program = programs[(k + static_cast<std::size_t>(round)) % programs.size()];
            const double time = FirstFrame(program.commandLine);
            if (time < 0) {
                std::fprintf(stderr, "firstframe: %s showed no window\n", program.name);
                return 1;
            }
            program.times.push_back(time);
        }
        const double editor = programs[0].times.back();
        toPlain.push_back(editor / programs[1].times.back());
        toOneLabel.push_back(editor / programs[2].times.back());
        std::printf("round %d: Corvane.exe %.1f ms, plain window %.1f ms, one label %.1f ms\n",
                    round + 1, editor, programs[1].times.back(), programs[2].times.back());
    }
    std::printf("median: Corvane.exe %.1f ms, plain window %.1f ms, one label %.1f ms\n",
                Median(programs[0].times), Median(programs[1].times), Median(programs[2].times));
    std::printf(
        "median of the rounds' ratios: Corvane.exe / plain window %.2f, "
        "Corvane.exe / one label %.2f\n",
        Median(toPlain), Median(toOneLabel));
    return 0;
}
