// The program entry: reads the command line, then one window on the chosen folder and the
// event loop until it is closed.

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>

#include "app/commandline.h"
#include "app/windowicon.h"
#include "data/writesignals.h"
#include "editor/editorwindow.h"

int main(int argc, char* argv[]) {
    corvane::IgnoreWriteSignals();

    // The command line is read with Qt Core alone, so --help, --version and a bad argument
    // are answered without a display.
    corvane::CommandLine line;
    {
        QCoreApplication reader(argc, argv);
        line = corvane::ParseCommandLine(QCoreApplication::arguments());
    }
    switch (line.action) {
        case corvane::CommandLine::Action::Help:
        case corvane::CommandLine::Action::Version:
            std::fputs(line.message.toLocal8Bit().constData(), stdout);
            return 0;
        case corvane::CommandLine::Action::Error:
            std::fprintf(stderr, "Corvane: %s\nTry 'Corvane --help'.\n",
                         line.message.toLocal8Bit().constData());
            return 2;
        case corvane::CommandLine::Action::Run:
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
    // StartupWMClass names it, so it must not depend on how the program was started.
    QCoreApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication application(argc, argv);
    // Wayland compositors find the menu entry, and with it the icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.corvane.editor"));
    corvane::setWindowIconAfterFirstFrame();
    corvane::EditorWindow window({line.folder, line.fileName});
    window.show();
    return application.exec();
}
