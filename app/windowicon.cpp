#include "app/windowicon.h"

#include <QImageReader>
#include <QPixmap>
#include <QString>

namespace corvane {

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

}  // namespace corvane
