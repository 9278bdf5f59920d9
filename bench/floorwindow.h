#pragma once
// The top-level window both floor programs start from: the editor's size, position,
// title bar buttons and face, so the X server, the window's first map and the font
// database cost them what they cost the editor.

#include <QFont>
#include <QString>
#include <QWidget>

namespace floorbench {

inline void SetUpWindow(QWidget& window, const QString& title) {
    window.setWindowTitle(title);
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint);
    // The face the editor's captions end up in on a Debian desktop.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    window.setFont(font);
    window.setFixedSize(741, 248);
    window.move(305, 450);
}

}  // namespace floorbench
