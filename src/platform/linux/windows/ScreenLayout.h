// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Geometry.h"

#include <vector>

namespace mirelo {

// One display as Qt describes it: its frame in device-independent pixels (origin top-left of
// the desktop, y downwards) and how many device pixels make one of those.
struct ScreenGeometry {
    Rect frame;
    double devicePixelRatio = 1;
    bool operator==(const ScreenGeometry&) const = default;
};

// The displays, the primary first, and the conversions between the window system's pixels and
// the two global coordinate systems the program works in. Qt keeps each display's top-left
// corner where the window system has it and scales only sizes, which is what the conversion
// from device pixels follows.
class ScreenLayout {
public:
    explicit ScreenLayout(std::vector<ScreenGeometry> screens);

    // A rectangle in the window system's device pixels, in global coordinates whose origin is the
    // primary display's top-left corner, y downwards, in device-independent pixels; converted by
    // the display that holds its centre (else the primary). Unchanged without displays.
    Rect toTopLeftGlobal(const Rect& devicePixels) const;
    // A display frame in global coordinates whose origin is the primary display's bottom-left
    // corner, y upwards.
    Rect toBottomLeftGlobal(const Rect& frame) const;
    // Every display's frame in those bottom-left coordinates, the primary first.
    std::vector<Rect> bottomLeftFrames() const;

private:
    std::vector<ScreenGeometry> screens_;
};

} // namespace mirelo
