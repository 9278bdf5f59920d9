// Pictures written as PNG files.
#pragma once

#include <string>

#include "image.h"

namespace xbench {

// An RGB PNG whose picture is stored without compression: no library needed, and the
// pixels come back exactly as grabbed.
void WritePng(const Image& image, const std::string& path);

}  // namespace xbench
