// The program entry: reads the command line, then one window on the chosen folder and the
// event loop until it is closed.

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <cstring>

#include "app/commandline.h"
#ifdef CORVANE_SESSION_BUS_IN_BACKGROUND
#include "app/sessionbus.h"
#endif
#include "app/windowicon.h"
#include "data/writesignals.h"
#include "editor/editorwindow.h"

namespace {

// Whether the program's file, as the system started it (argv[0]), is named name.
bool startedAs(int argc, char* argv[], const char* name) {
    if (argc < 1 || argv[0] == nullptr) {
        return false;
    }
    const char* file = std::strrchr(argv[0], '/');
    return std::strcmp(file != nullptr ? file + 1 : argv[0], name) == 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    corvane::IgnoreWriteSignals();

    // The command line is read with Qt Core alone, so --help, --version and a bad argument
    // are answered without a display. With no argument there is nothing to read (the
    // current folder), and the parser and its Qt Core code are left untouched, which keeps
    // them out of the start-up's time and memory.
    corvane::ui::CommandLine line;
    if (argc > 1) {
        QCoreApplication reader(argc, argv);
        line = corvane::ParseCommandLine(QCoreApplication::arguments());
    }
    switch (line.action) {
        case corvane::ui::CommandLine::Action::Help:
        case corvane::ui::CommandLine::Action::Version:
            std::fputs(QString::fromStdString(line.message).toLocal8Bit().constData(), stdout);
            return 0;
        case corvane::ui::CommandLine::Action::Error:
            std::fprintf(stderr, "Corvane: %s\nTry 'Corvane --help'.\n",
                         QString::fromStdString(line.message).toLocal8Bit().constData());
            return 2;
        case corvane::ui::CommandLine::Action::Run:
            break;
    }

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // With no display and no platform chosen, QApplication would abort with Qt's own text.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs(
            "Corvane: the editor needs a graphical display, and neither DISPLAY nor "
            "WAYLAND_DISPLAY is set; 'Corvane --help' works without one.\n",
            stderr);
        return 1;
    }
#endif

    // The window's class on X11 comes from the application's name; the menu entry's
    // StartupWMClass names it, so it must not depend on how the program was started. Qt
    // names the application after the program's file, so the name is set only where
    // that differs (a renamed copy, a link): started as itself the program leaves the
    // setter's code, and the Qt Core pages around it, out of its start-up.
    if (!startedAs(argc, argv, "Corvane")) {
        QCoreApplication::setApplicationName(QStringLiteral("Corvane"));
    }
    QApplication application(argc, argv);
#ifdef CORVANE_SESSION_BUS_IN_BACKGROUND
    // The first control would otherwise wait here for Qt's connection for screen readers.
    const corvane::SessionBusInBackground sessionBus;
#endif
    // Wayland compositors find the menu entry, and with it the icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.corvane.editor"));
    corvane::setWindowIconAfterFirstFrame();
    corvane::EditorWindow window({line.folder, line.fileName, line.backup});
    window.show();
    return application.exec();
}
