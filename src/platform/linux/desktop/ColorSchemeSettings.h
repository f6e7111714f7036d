// SPDX-License-Identifier: MIT
#pragma once

#include "platform/ColorScheme.h"

#include <gio/gio.h>

#include <optional>
#include <string>
#include <string_view>

namespace mirelo {

// What one of the desktop's settings says about light or dark.
enum class SchemePreference { None, Dark, Light };

// The portal's value of org.freedesktop.appearance color-scheme, as the variant that ReadOne
// answers and SettingChanged carries, or as Read answers it, wrapped in one more variant. 1 is
// dark, 2 light, 0 (and any other number) no preference; nothing when it holds no number.
std::optional<SchemePreference> portalColorScheme(GVariant* value);

// GNOME's org.gnome.desktop.interface color-scheme: "prefer-dark", "prefer-light" or "default".
SchemePreference gnomeColorScheme(std::string_view value);

// KDE's kdeglobals file: the window background of the colour scheme in use ([Colors:Window]
// BackgroundNormal, "r,g,b"), dark when its luminance is below half; without it, the scheme's
// name ([General] ColorScheme), dark when the name says so. None when the file has neither.
SchemePreference kdeColorScheme(std::string_view kdeglobals);

// The scheme to show and why (for the log). The first setting that states a preference wins:
// the portal's, which speaks for the desktop where one runs, then GNOME's, then KDE's; light
// when none does. Nothing for a setting means it could not be read.
struct SchemeChoice {
    ColorScheme scheme;
    std::string reason;
};
SchemeChoice chooseColorScheme(std::optional<SchemePreference> portal,
                               std::optional<SchemePreference> gnome,
                               std::optional<SchemePreference> kde);

} // namespace mirelo
