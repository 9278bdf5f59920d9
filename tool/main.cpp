#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "data/writesignals.h"
#include "tool/commandline.h"
#include "tool/standardoutput.h"

int main(int argc, char** argv) {
    // As in the editor: a write past the file-size limit or into a closed pipe fails and is
    // reported, instead of ending the process in the middle of saving.
    corvane::IgnoreWriteSignals();
    std::ios::sync_with_stdio(false);
    corvane::tool::StdioOutput output(stdout);
    std::ostream out(&output);
    const std::vector<std::string> args(argv + 1, argv + argc);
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
