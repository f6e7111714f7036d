// SPDX-License-Identifier: MIT
#include "platform/linux/desktop/SettingsApplication.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace mirelo {
namespace {

// A row of the table: the desktop names that select an application.
struct DesktopSettings {
    std::vector<std::string> desktops; // XDG_CURRENT_DESKTOP names, compared without case
    SettingsApplication application;
};

const std::vector<DesktopSettings>& knownDesktops() {
    // Row order breaks ties, both for a desktop with several rows (KDE tries `systemsettings`
    // before `systemsettings5`) and in the fallback over all rows.
    static const std::vector<DesktopSettings> kDesktops = {
        {{"GNOME", "Unity"},
         {"gnome-control-center",
          {"universal-access"},
          {"org.gnome.Settings", "org.gnome.ControlCenter"}}},
        {{"KDE"}, {"systemsettings", {"kcm_access"}, {"org.kde.systemsettings"}}},
        {{"KDE"}, {"systemsettings5", {"kcm_access"}, {"org.kde.systemsettings"}}},
        {{"XFCE"}, {"xfce4-accessibility-settings", {}, {}}},
    };
    return kDesktops;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The four-iterator form also compares lengths, so `KDE` does not match `KDE5`. The cast to
    // unsigned char keeps bytes above 127 valid arguments for tolower.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::optional<SettingsApplication>
findSettingsApplication(std::string_view currentDesktops,
                        const std::function<bool(const std::string& program)>& installed) {
    // For example, `ubuntu:GNOME` first tries `ubuntu`, which matches no row, then `GNOME`; if
    // gnome-control-center is not installed, the search moves on to the next name. An empty name
    // between two colons matches nothing.
    while (!currentDesktops.empty()) {
        const auto colon = currentDesktops.find(':');
        const std::string_view desktop = currentDesktops.substr(0, colon);
        currentDesktops = colon == std::string_view::npos ? std::string_view{}
                                                          : currentDesktops.substr(colon + 1);
        for (const auto& known : knownDesktops()) {
            const bool matches = std::any_of(
                known.desktops.begin(), known.desktops.end(),
                [&](const std::string& name) { return equalsIgnoringCase(name, desktop); });
            // A matching row whose program is missing is skipped, so KDE falls through from
            // `systemsettings` to `systemsettings5`.
            if (matches && installed(known.application.program)) {
                return known.application;
            }
        }
    }
    // The fallback also runs when XDG_CURRENT_DESKTOP is empty, and it ignores desktop names.
    for (const auto& known : knownDesktops()) {
        if (installed(known.application.program)) {
            return known.application;
        }
    }
    return std::nullopt;
}

bool isSettingsWindowClass(std::string_view windowClass) {
    static constexpr std::array<std::string_view, 7> kClasses = {
        "gnome-control-center",
        "org.gnome.Settings",
        "systemsettings",
        "systemsettings5",
        "org.kde.systemsettings",
        "xfce4-settings-manager",
        "xfce4-accessibility-settings",
    };
    // The whole class must equal one of the names, ignoring case; a part such as `gnome` alone
    // does not match.
    return std::any_of(kClasses.begin(), kClasses.end(), [&](std::string_view name) {
        return equalsIgnoringCase(name, windowClass);
    });
}

} // namespace mirelo
