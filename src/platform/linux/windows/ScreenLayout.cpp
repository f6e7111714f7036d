// SPDX-License-Identifier: MIT
#include "platform/linux/windows/ScreenLayout.h"

namespace mirelo {
namespace {

// Keeps the top-left corner in the window system's position and scales only the size into device
// pixels; for example a frame {1920, 0, 1280, 720} at ratio 2 covers device pixels {1920, 0, 2560,
// 1440}.
Rect deviceFrame(const ScreenGeometry& screen) {
    return {screen.frame.x, screen.frame.y, screen.frame.width * screen.devicePixelRatio,
            screen.frame.height * screen.devicePixelRatio};
}

// Half-open on the right and bottom edges, so a point on the border between two side-by-side
// displays belongs to only one of them.
bool contains(const Rect& r, double x, double y) {
    return x >= r.minX() && x < r.maxX() && y >= r.minY() && y < r.maxY();
}

} // namespace

ScreenLayout::ScreenLayout(std::vector<ScreenGeometry> screens) : screens_(std::move(screens)) {}

Rect ScreenLayout::toTopLeftGlobal(const Rect& devicePixels) const {
    if (screens_.empty()) {
        return devicePixels;
    }
    // The primary display is used when no display's device frame holds the centre.
    const ScreenGeometry* holder = &screens_.front();
    for (const auto& screen : screens_) {
        if (contains(deviceFrame(screen), devicePixels.midX(), devicePixels.midY())) {
            holder = &screen;
            break;
        }
    }
    // A ratio of zero or below is treated as 1 so the divisions stay finite.
    const double ratio = holder->devicePixelRatio > 0 ? holder->devicePixelRatio : 1;
    const Rect& origin = holder->frame;
    const Rect& primary = screens_.front().frame;
    // Offsets from the display's corner are divided by its ratio and then shifted to the primary's
    // origin; for example {2000, 100, 400, 200} on the display above, with the primary at 0,0,
    // gives {1960, 50, 200, 100}.
    return {origin.x + (devicePixels.x - origin.x) / ratio - primary.x,
            origin.y + (devicePixels.y - origin.y) / ratio - primary.y, devicePixels.width / ratio,
            devicePixels.height / ratio};
}

Rect ScreenLayout::toBottomLeftGlobal(const Rect& frame) const {
    if (screens_.empty()) {
        return frame;
    }
    const Rect& primary = screens_.front().frame;
    // Flips y about the primary's bottom edge; with a primary of {0, 0, 1920, 1080}, a frame
    // {1920, 0, 1280, 720} becomes {1920, 360, 1280, 720}.
    return {frame.x - primary.x, primary.maxY() - frame.maxY(), frame.width, frame.height};
}

std::vector<Rect> ScreenLayout::bottomLeftFrames() const {
    std::vector<Rect> frames;
    frames.reserve(screens_.size());
    for (const auto& screen : screens_) {
        frames.push_back(toBottomLeftGlobal(screen.frame));
    }
    return frames;
}

} // namespace mirelo
