// SPDX-License-Identifier: MIT
#pragma once

#include "platform/WindowList.h"

#include <memory>

struct xcb_connection_t;

namespace mirelo {

// The windows on screen from the window manager's EWMH client list, and the displays from Qt.
// Without an X connection (Wayland) or without an EWMH window manager the window list is
// unknown; the displays still come from Qt. Main thread only; each read takes a few round trips
// to the X server, whatever the number of windows.
class X11WindowList final : public WindowList {
public:
    // `connection`: an X connection to the display Qt shows the program on, or null.
    explicit X11WindowList(xcb_connection_t* connection);
    ~X11WindowList() override;
    X11WindowList(const X11WindowList&) = delete;
    X11WindowList& operator=(const X11WindowList&) = delete;

    // Qt's own X connection when Qt runs on X11, else null.
    static xcb_connection_t* qtConnection();

    // _NET_CLIENT_LIST_STACKING front to back, without windows that are not viewable, hidden
    // or the desktop; bounds in device-independent pixels like the displays.
    std::optional<std::vector<WindowRecord>> onScreenWindows() override;
    std::vector<Rect> screens() override;
    // The display under the pointer, else the primary one.
    std::optional<Rect> mainScreen() override;

private:
    struct Ewmh;
    xcb_connection_t* connection_;
    std::unique_ptr<Ewmh> ewmh_; // null until first needed, and when the atoms are not there
    int screenNumber_ = 0;
};

} // namespace mirelo
