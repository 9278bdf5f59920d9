// winrunner SCRIPT RESULTS: runs the commands of SCRIPT one after the other, in one Windows
// session, so the tests pay the start of Wine once. SCRIPT is UTF-8, one command a line,
// its fields apart by tabs:
//
//   NAME [@hold=PATH] [@lock=PATH] [@readonly=PATH] [@stdin=PATH] [@raw] PROGRAM [ARGUMENT...]
//
// The program is started with the arguments as UTF-16 on its command line, quoted as the C
// runtime reads them; its standard output and error go to RESULTS/NAME.out and NAME.err and
// its exit status to NAME.rc. @hold keeps PATH open without sharing while the command
// runs, @lock holds PATH's write lock as another writer of the data file does (the file
// open with sharing, its lock byte locked), @readonly gives PATH the read-only attribute
// for it (taken away after), @stdin
// gives PATH as standard input (otherwise NUL). @raw puts the arguments on the command line
// as they are written, apart by spaces, for a line that a user typed with its own quotes.

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "data/fileio.h"
#include "data/win32system.h"

namespace {

std::wstring Wide(const std::string& text) {
    std::wstring wide;
    if (!corvane::WideFromUtf8(text, wide)) {
        std::cerr << "winrunner: not UTF-8: " << text << '\n';
        std::exit(2);
    }
    return wide;
}

// One argument as CommandLineToArgvW and the C runtime split it again.
std::wstring Quoted(const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) {
        return arg;
    }
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

HANDLE OpenInherited(const std::wstring& path, bool write) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return ::CreateFileW(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                         write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Opens path as the editor does and takes its write lock; INVALID_HANDLE_VALUE when either
// fails.
HANDLE LockForWriting(const std::wstring& path) {
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return file;
    }
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(corvane::kWriteLockOffset & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(corvane::kWriteLockOffset >> 32);
    if (!::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        ::CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

// Runs one line; the text of its .rc file: the exit status, or why it could not run.
std::string Run(const std::vector<std::string>& fields, const std::wstring& results) {
    std::wstring hold, lock, readOnly, input = L"NUL";
    bool raw = false;
    std::size_t at = 1;
    for (; at < fields.size() && fields[at].starts_with("@"); ++at) {
        const std::string& field = fields[at];
        const std::wstring value = Wide(field.substr(field.find('=') + 1));
        if (field == "@raw") {
            raw = true;
        } else if (field.starts_with("@hold=")) {
            hold = value;
        } else if (field.starts_with("@lock=")) {
            lock = value;
        } else if (field.starts_with("@readonly=")) {
            readOnly = value;
        } else if (field.starts_with("@stdin=")) {
            input = value;
        } else {
            return "unknown directive " + field;
        }
    }
    if (at >= fields.size()) {
        return "no program";
    }
    std::wstring commandLine;
    for (std::size_t k = at; k < fields.size(); ++k) {
        const bool program = k == at;
        commandLine +=
            (program ? L"" : L" ") + (raw && !program ? Wide(fields[k]) : Quoted(Wide(fields[k])));
    }
    const std::wstring name = results + L"\\" + Wide(fields[0]);
    HANDLE out = OpenInherited(name + L".out", true);
    HANDLE err = OpenInherited(name + L".err", true);
    HANDLE in = OpenInherited(input, false);
    HANDLE held = INVALID_HANDLE_VALUE;
    HANDLE locked = INVALID_HANDLE_VALUE;
    std::string outcome;
    if (out == INVALID_HANDLE_VALUE || err == INVALID_HANDLE_VALUE || in == INVALID_HANDLE_VALUE) {
        outcome = "cannot open the standard streams";
    } else if (!hold.empty() && (held = ::CreateFileW(hold.c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                                      nullptr)) == INVALID_HANDLE_VALUE) {
        outcome = "cannot hold the file: error " + std::to_string(::GetLastError());
    } else if (!lock.empty() && (locked = LockForWriting(lock)) == INVALID_HANDLE_VALUE) {
        outcome = "cannot lock the file: error " + std::to_string(::GetLastError());
    } else if (!readOnly.empty() &&
               !::SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY)) {
        outcome = "cannot mark the file read-only: error " + std::to_string(::GetLastError());
    } else {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = in;
        startup.hStdOutput = out;
        startup.hStdError = err;
        PROCESS_INFORMATION process{};
        // Wine now and then fails to start a process on a busy machine (error 1359) before
        // the program runs at all; such a start is tried again.
        bool started = false;
        DWORD startError = 0;
        for (int attempt = 0; attempt < 5 && !started; ++attempt) {
            started = ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                       nullptr, nullptr, &startup, &process) != 0;
            if (!started) {
                startError = ::GetLastError();
                std::cerr << "winrunner: " << fields[0] << ": start failed, error " << startError
                          << '\n';
                ::Sleep(200);
            }
        }
        if (!started) {
            outcome = "cannot start: error " + std::to_string(startError);
        } else {
            ::WaitForSingleObject(process.hProcess, INFINITE);
            DWORD status = 0;
            ::GetExitCodeProcess(process.hProcess, &status);
            ::CloseHandle(process.hThread);
            ::CloseHandle(process.hProcess);
            outcome = std::to_string(status);
        }
    }
    if (!readOnly.empty()) {
        ::SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    for (HANDLE handle : {locked, held, in, err, out}) {
        if (handle != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle);
        }
    }
    return outcome;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::cerr << "usage: winrunner SCRIPT RESULTS\n";
        return 2;
    }
    std::ifstream script(argv[1], std::ios::binary);
    if (!script) {
        std::cerr << "winrunner: cannot read the script\n";
        return 2;
    }
    const std::wstring results = argv[2];
    std::string line;
    while (std::getline(script, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');) {
            fields.push_back(field);
        }
        const std::string outcome = Run(fields, results);
        const std::wstring rcPath = results + L"\\" + Wide(fields[0]) + L".rc";
        std::ofstream rc(rcPath.c_str(), std::ios::binary);
        rc << outcome << '\n';
    }
    return 0;
}
