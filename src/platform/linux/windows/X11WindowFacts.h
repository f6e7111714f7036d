// SPDX-License-Identifier: MIT
#pragma once

#include "platform/WindowList.h"
#include "platform/linux/windows/ScreenLayout.h"

#include <optional>
#include <string>

namespace mirelo {

// What the X server and the window manager say about one managed window.
struct X11WindowFacts {
    enum class Type { Normal, Desktop, Dock, Other };

    bool viewable = false; // mapped, and every ancestor too (not minimised, on this workspace)
    bool hidden = false;   // _NET_WM_STATE_HIDDEN
    bool above = false;    // _NET_WM_STATE_ABOVE
    bool below = false;    // _NET_WM_STATE_BELOW
    Type type = Type::Normal;
    std::optional<std::string> instanceName; // WM_CLASS, first part
    std::optional<std::string> className;    // WM_CLASS, second part
    std::optional<Rect> clientArea;          // root coordinates, device pixels, without the frame
    // _NET_FRAME_EXTENTS: the window manager's decorations around the client area.
    double frameLeft = 0, frameRight = 0, frameTop = 0, frameBottom = 0;
};

// The record of a window for the window list, or nothing for a window that is not on screen or
// belongs to the desktop itself. The owner is the application's class name, or the settings
// owner name for the desktops' settings applications; the layer is 0 for ordinary windows,
// 20 for docks and panels, 3 for windows kept above and -1 for those kept below; the bounds
// include the frame.
std::optional<WindowRecord> windowRecordFor(const X11WindowFacts& facts,
                                            const ScreenLayout& screens);

} // namespace mirelo
