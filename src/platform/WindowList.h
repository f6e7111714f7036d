// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirelo {

// The owner names under which the settings application's windows are listed. Every window list
// answers in these terms: they are another platform's, and the X11 window list gives the first to
// the desktop's own settings windows (docs/design.md, "The platform layer").
inline constexpr std::string_view kSettingsWindowOwnerNames[] = {"System Settings",
                                                                 "System Preferences"};

// One on-screen window. A field is absent when the window system did not give it, or gave it
// in a form that cannot be read.
struct WindowRecord {
    std::optional<std::string> ownerName; // the owning application's name
    std::optional<int64_t> layer;         // 0 for ordinary windows
    std::optional<Rect> bounds; // global coordinates, origin top-left of the primary display,
                                // y growing downwards
    bool operator==(const WindowRecord&) const = default;
};

// The windows on screen and the displays.
class WindowList {
public:
    virtual ~WindowList() = default;
    // The on-screen windows, front to back, without desktop elements; nothing when unknown.
    virtual std::optional<std::vector<WindowRecord>> onScreenWindows() = 0;
    // The displays' frames, the primary first (origin (0, 0)), in global coordinates whose
    // origin is the bottom-left of the primary display, y growing upwards. Empty when unknown.
    virtual std::vector<Rect> screens() = 0;
    // The frame of the display with the keyboard focus, if any.
    virtual std::optional<Rect> mainScreen() = 0;
};

} // namespace mirelo
