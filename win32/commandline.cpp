// The command line of Corvane.exe (commandline.h).

#include "commandline.h"

#include <windows.h>

#include "systemtext.h"
#include "ui/texts.h"

namespace corvane {
namespace {

ui::CommandLine Failure(const std::string& message) {
    ui::CommandLine line;
    line.action = ui::CommandLine::Action::Error;
    line.message = message;
    return line;
}

// The path made absolute against the current directory; empty when the system refuses it.
std::string AbsolutePath(const std::string& path) {
    const std::wstring wide = SystemText(path);
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        // The call returns the length without the final null when the buffer is large enough, and
        // otherwise the size needed with it. A path of 300 characters first gives 301; the second
        // call gives 300, which is below full.size() and ends the loop.
        const DWORD length =
            ::GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) {
            return {};
        }
        if (length < full.size()) {
            full.resize(length);
            return ProgramText(full);
        }
        full.resize(length);
    }
}

}  // namespace

ui::CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    std::vector<std::string> paths;
    bool help = false;
    bool version = false;
    for (const std::string& argument : arguments) {
        if (argument == "-h" || argument == "--help" || argument == "-?" || argument == "/?") {
            help = true;
        } else if (argument == "-v" || argument == "--version") {
            version = true;
        } else if (argument.size() > 1 && argument.front() == '-') {
            return Failure("Unknown option '" + argument.substr(argument.find_first_not_of('-')) +
                           "'.");
        } else {
            paths.push_back(argument);
        }
    }
    ui::CommandLine line;
    if (help) {
        line.action = ui::CommandLine::Action::Help;
        line.message = ui::HelpText("Corvane.exe [FOLDER]", "-h, --help, -?, /?");
        return line;
    }
    if (version) {
        line.action = ui::CommandLine::Action::Version;
        line.message = "Corvane Editor " CORVANE_VERSION "\n";
        return line;
    }
    if (paths.size() > 1) {
        return Failure("Only one FOLDER may be given, not " + std::to_string(paths.size()) + ".");
    }
    if (paths.empty()) {
        return line;
    }
    const std::string absolute =
        paths.front().empty() ? std::string() : AbsolutePath(paths.front());
    const DataLocation location = DataLocation::Of(absolute);
    // An empty argument names nothing, though it would stand for the current folder.
    if (absolute.empty() || location.kind() == DataLocation::Kind::Neither) {
        return Failure("'" + paths.front() + "' is neither a folder nor a file.");
    }
    line.folder = location.folder();
    if (location.kind() == DataLocation::Kind::File) {
        line.fileName = location.fileName();
    }
    return line;
}

}  // namespace corvane
