#pragma once
// The window icon's sizes as pixels, made at build time by embedicon.

#include <QtGlobal>
#include <array>

namespace corvane {

struct IconImage {
    int side;  // pixels, width and height
    // side * side premultiplied ARGB words, row by row
    const quint32* pixels;
};

extern const std::array<IconImage, CORVANE_ICON_COUNT> kIconImages;

}  // namespace corvane
