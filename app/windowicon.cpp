#include "app/windowicon.h"

#include <QApplication>
#include <QEvent>
#include <QImageReader>
#include <QPixmap>
#include <QString>
#include <QTimer>

namespace corvane {
namespace {

// Waits for the first paint event of any window (the error box of a failed start-up may
// come first) and then sets the icon, queued, so that it runs once that paint has been
// sent to the screen.
class FirstFrameIcon : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                QApplication::setWindowIcon(WindowIcon());
                deleteLater();
            });
        }
        return false;
    }
};

}  // namespace

QIcon WindowIcon() {
#ifdef CORVANE_ICON_SIZES
    QIcon icon;
    for (const int size : {CORVANE_ICON_SIZES}) {
        // Read as PNG and nothing else: a reader left to find the format asks every image
        // plugin first, which loads them all (the SVG plugin and its libraries among them).
        QImageReader reader(QStringLiteral(":/icons/corvane-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
#else
    return QIcon(QStringLiteral(":/icons/org.corvane.editor.svg"));
#endif
}

void SetWindowIconAfterFirstFrame() {
    QCoreApplication::instance()->installEventFilter(
        new FirstFrameIcon(QCoreApplication::instance()));
}

}  // namespace corvane
