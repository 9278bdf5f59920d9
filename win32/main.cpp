// The program entry of Corvane.exe: reads the command line, then one window on the chosen
// folder and the message loop until it is closed.

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "commandline.h"
#include "editorwindow.h"
#include "errorbox.h"
#include "systemtext.h"

namespace {

// The arguments after the program's name, as UTF-8.
std::vector<std::string> Arguments() {
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int k = 1; wide != nullptr && k < count; ++k) {
        arguments.push_back(corvane::ProgramText(wide[k]));
    }
    ::LocalFree(wide);
    return arguments;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    const corvane::ui::CommandLine line = corvane::ParseCommandLine(Arguments());
    switch (line.action) {
        case corvane::ui::CommandLine::Action::Help:
        case corvane::ui::CommandLine::Action::Version:
            // A program of the window subsystem has no console to print to.
            ::MessageBoxW(nullptr, corvane::SystemText(line.message).c_str(),
                          corvane::ApplicationCaption().c_str(), MB_ICONINFORMATION | MB_OK);
            return 0;
        case corvane::ui::CommandLine::Action::Error:
            corvane::ShowErrorBox(nullptr, line.message);
            return 2;
        case corvane::ui::CommandLine::Action::Run:
            break;
    }
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&controls);
    return corvane::RunEditorWindow(instance, show, {line.folder, line.fileName, line.backup});
}
