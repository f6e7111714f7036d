// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>

namespace mirelo {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double minX() const { return x; }
    double minY() const { return y; }
    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
    double midX() const { return x + width / 2; }
    double midY() const { return y + height / 2; }
    bool operator==(const Rect&) const = default;
};

// Where a window asked to sit with its lower-left corner at `origin` (y counted upwards) ends
// up: on whole pixels, a half going right and down, as a window's top-left corner counted in the
// screen's downward coordinates rounds to the nearest pixel, halves away from the top.
inline Point wholePixelOrigin(Point origin) {
    return {.x = std::floor(origin.x + 0.5), .y = std::ceil(origin.y - 0.5)};
}

} // namespace mirelo
