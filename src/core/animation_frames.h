#pragma once

#include <cstdint>

#include "platform/ui/picture.h"

namespace core {

// The pictures of the progress and splash animations: a ring of `count` spokes
// with spoke `index` (1-based) lit, drawn as a square 256-colour bitmap.
ui::Picture AnimationFrame(int16_t index, int16_t count, int32_t sizePixels);

}  // namespace core
