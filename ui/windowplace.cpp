#include "ui/windowplace.h"

#include <algorithm>

namespace corvane::ui {
namespace {

// The start of a span of size wanted at at, moved inside the span from low of length.
int Inside(int at, int size, int low, int length) {
    return std::max(low, std::min(at, low + length - size));
}

}  // namespace

ScreenPoint PlaceInside(const Rect& wanted, const Rect& available) {
    return {Inside(wanted.left, wanted.width, available.left, available.width),
            Inside(wanted.top, wanted.height, available.top, available.height)};
}

}  // namespace corvane::ui
