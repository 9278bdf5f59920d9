#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "data/writesignals.h"
#include "tool/commandline.h"
#include "tool/standardoutput.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "data/win32system.h"
#endif

namespace {

int Run(const std::vector<std::string>& args) {
    // As in the editor: a write past the file-size limit or into a closed pipe fails and is
    // reported, instead of ending the process in the middle of saving.
    corvane::IgnoreWriteSignals();
    std::ios::sync_with_stdio(false);
    corvane::tool::StdioOutput output(stdout);
    std::ostream out(&output);
    const int status = corvane::tool::RunTool(args, std::cin, out, std::cerr);
#ifdef SIGPIPE
    if (status == corvane::tool::kExitBrokenPipe) {
        // Nobody reads any more: end as cat or grep end there, by the signal, saying nothing.
        std::signal(SIGPIPE, SIG_DFL);
        std::raise(SIGPIPE);
    }
#endif
    return status;
}

#ifdef _WIN32
// The console shows the tool's UTF-8 as UTF-8 while it runs, so names with accents read
// right; the code page the console had is given back at the end.
class Utf8Console {
public:
    Utf8Console() : previous_(::GetConsoleOutputCP()) {
        if (previous_ != 0) {
            ::SetConsoleOutputCP(CP_UTF8);
        }
    }
    ~Utf8Console() {
        if (previous_ != 0) {
            ::SetConsoleOutputCP(previous_);
        }
    }
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
    UINT previous_;
};
#endif

}  // namespace

#ifdef _WIN32

// The arguments arrive as UTF-16 and are handed on as UTF-8, as every path of the program
// is. The standard streams are binary, so output is byte for byte that of the other
// builds ("\n" stays "\n") and a patch read from standard input is read as it is.
int wmain(int argc, wchar_t** argv) {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    const Utf8Console console;
    std::vector<std::string> args;
    for (int k = 1; k < argc; ++k) {
        args.push_back(corvane::Utf8FromWide(argv[k]));
    }
    return Run(args);
}

#else

int main(int argc, char** argv) {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
}

#endif
