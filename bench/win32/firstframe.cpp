// firstframe COUNT EDITOR FOLDER FLOOR: the time from starting a program to its first
// frame, for Corvane.exe on FOLDER and for the one-label window (FLOOR), COUNT pairs, the
// two of each pair in turns first. A program's first frame is when its window is visible
// and its thread first waits for input with nothing left to do (WaitForInputIdle), which
// follows the first WM_PAINT of everything shown. One start of each comes first and is not
// counted. Prints each pair, then the medians and the median of the pairs' ratios.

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

int wmain(int argc, wchar_t** argv) {
    if (argc != 5) {
        std::fputs("usage: firstframe COUNT EDITOR FOLDER FLOOR\n", stderr);
        return 2;
    }
    const int count = std::max(1, _wtoi(argv[1]));
    const std::wstring editor = L"\"" + std::wstring(argv[2]) + L"\" \"" + argv[3] + L"\"";
    const std::wstring floor = L"\"" + std::wstring(argv[4]) + L"\"";
    std::vector<double> editorTimes, floorTimes, ratios;
    // The first start of each in a fresh prefix fills Wine's caches: not counted.
    if (FirstFrame(editor) < 0 || FirstFrame(floor) < 0) {
        std::fputs("firstframe: a program showed no window\n", stderr);
        return 1;
    }
    for (int pair = 0; pair < count; ++pair) {
        double editorTime = 0;
        double floorTime = 0;
        if (pair % 2 == 0) {
            editorTime = FirstFrame(editor);
            floorTime = FirstFrame(floor);
        } else {
            floorTime = FirstFrame(floor);
            editorTime = FirstFrame(editor);
        }
        if (editorTime < 0 || floorTime < 0) {
            std::fputs("firstframe: a program showed no window\n", stderr);
            return 1;
        }
        std::printf("pair %d: Corvane.exe %.1f ms, one label %.1f ms\n", pair + 1, editorTime,
                    floorTime);
        editorTimes.push_back(editorTime);
        floorTimes.push_back(floorTime);
        ratios.push_back(editorTime / floorTime);
    }
    std::printf("median: Corvane.exe %.1f ms, one label %.1f ms, ratio of pairs %.2f\n",
                Median(editorTimes), Median(floorTimes), Median(ratios));
    return 0;
}
