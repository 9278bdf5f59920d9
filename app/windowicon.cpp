#include "app/windowicon.h"

#ifdef CORVANE_ICON_COUNT
#include "app/iconimages.h"
#endif

#include <QApplication>
#include <QEvent>
#include <QImage>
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
                QApplication::setWindowIcon(windowIcon());
                deleteLater();
            });
        }
        return false;
    }
};

}  // namespace

QIcon windowIcon() {
#ifdef CORVANE_ICON_COUNT
    QIcon icon;
    for (const IconImage& image : kIconImages) {
        // The words are the image's own: QImage reads them in place, nothing is decoded.
        icon.addPixmap(
            QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(image.pixels), image.side,
                                      image.side, QImage::Format_ARGB32_Premultiplied)));
    }
    return icon;
#else
    return QIcon(QStringLiteral(":/icons/org.corvane.editor.svg"));
#endif
}

void setWindowIconAfterFirstFrame() {
    QCoreApplication::instance()->installEventFilter(
        new FirstFrameIcon(QCoreApplication::instance()));
}

}  // namespace corvane
