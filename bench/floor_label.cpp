// The start-up floor: a window of the editor's size and face with one label in it.
// Whatever it costs to reach a settled first frame is what any Qt window that shows text
// pays on this machine.

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "floorwindow.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    floorbench::SetUpWindow(window, QStringLiteral("Floor Label 1.02"));
    auto* label = new QLabel(QStringLiteral("After Event do"), &window);
    label->adjustSize();
    label->move(56, 4);
    window.show();
    return application.exec();
}
