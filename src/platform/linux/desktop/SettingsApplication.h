// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirelo {

// A desktop's settings application, started at its accessibility page.
struct SettingsApplication {
    std::string program;                // looked up on PATH, or an absolute path
    std::vector<std::string> arguments; // fixed; no shell is involved
    // The bus names the application holds while it runs, when it is a single-instance
    // application (a second start hands over to the first and exits at once). Without one, its
    // process is what tells that it quit.
    std::vector<std::string> busNames;
    bool operator==(const SettingsApplication&) const = default;
};

// The settings application for a desktop session. `currentDesktops` is XDG_CURRENT_DESKTOP
// (names separated by colons; the first known one that is installed wins); when none fits, the
// first installed of GNOME's, KDE's and XFCE's. `installed` answers whether a program exists.
std::optional<SettingsApplication>
findSettingsApplication(std::string_view currentDesktops,
                        const std::function<bool(const std::string& program)>& installed);

// Whether a window's class (either part of WM_CLASS) belongs to one of the desktops' settings
// applications; their windows are listed under a settings owner name.
bool isSettingsWindowClass(std::string_view windowClass);

} // namespace mirelo
