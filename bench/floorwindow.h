#pragma once
// The top-level window both floor programs start from: the editor's size, position,
// title bar buttons and face, so the X server, the window's first map and the font
// database cost them what they cost the editor.

#include <QFont>
#include <QString>
#include <QWidget>

#include "ui/layout.h"

namespace floorbench {

inline void SetUpWindow(QWidget& window, const QString& title) {
    window.setWindowTitle(title);
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint);
    const corvane::ui::WindowLayout& layout = corvane::ui::Window();
    // The face the editor's captions end up in on a Debian desktop.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(layout.font.pixelSize);
    window.setFont(font);
    window.setFixedSize(layout.clientWidth, layout.clientHeight);
    window.move(layout.left, layout.top);
}

}  // namespace floorbench
