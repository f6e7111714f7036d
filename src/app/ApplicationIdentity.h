// SPDX-License-Identifier: MIT
#pragma once

namespace mirelo {

// The class the program's windows carry, and the StartupWMClass of its desktop entry, by which
// X11 desktops (and Wayland ones, for the program's XWayland windows) tie a window to the entry
// and show the entry's name and icon for it. Qt writes WM_CLASS as the executable's name (the
// instance) and the application name (the class), both this.
inline constexpr const char* kWindowClass = "mirelo";

// Tells Qt who the program is, before its first window: the application name (kWindowClass),
// the name people read, the desktop file name (the installed entry's id, which Qt gives a Wayland
// compositor as the windows' app id) and the windows' icon.
void setApplicationIdentity();

} // namespace mirelo
