// The program entry: one window, then the event loop until it is closed.

#include <QApplication>

#include "editor/corvaneedit.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    corvane::TCorvaneEditor editor;
    editor.show();
    return application.exec();
}
