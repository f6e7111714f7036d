// SPDX-License-Identifier: MIT
#include "platform/linux/desktop/ColorSchemeSettings.h"

#include "platform/linux/glib/GLibPtr.h"

#include <QColor>
#include <QString>

#include <array>
#include <cmath>

namespace mirelo {
namespace {

// The portal's numbers for org.freedesktop.appearance color-scheme.
constexpr guint32 kPortalPreferDark = 1;
// Any other number, 0 included, becomes None in portalColorScheme.
constexpr guint32 kPortalPreferLight = 2;

// Relative luminance of middle grey (L* = 50): a darker window background is a dark scheme.
constexpr double kMiddleGreyLuminance = 0.1842;

// Strips spaces, tabs and carriage returns at both ends; a line holding only those becomes empty.
// For example, " a=b \r" becomes "a=b".
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// A group header without its flags: "[General][$i]" is "[General]".
std::string groupName(std::string_view header) {
    // Walks the bracketed segments from left to right, keeping those that do not start with [$.
    // The rest of the text after an unclosed [ or after non-bracket text is dropped. For example,
    // [Colors:Window][$i] gives [Colors:Window].
    std::string name;
    while (!header.empty() && header.front() == '[') {
        const auto close = header.find(']');
        if (close == std::string_view::npos) {
            break;
        }
        const std::string_view segment = header.substr(0, close + 1);
        if (segment.substr(0, 2) != "[$") {
            name += segment;
        }
        header.remove_prefix(close + 1);
    }
    return name;
}

// A key without its flags ("Key[$e]"); empty for a translated entry ("Key[de]").
std::string_view keyName(std::string_view key) {
    const auto open = key.find('[');
    if (open == std::string_view::npos) {
        return key;
    }
    // A flag suffix keeps the trimmed key, so BackgroundNormal[$e] matches. A locale suffix gives
    // an empty key, which matches nothing, so translated entries are skipped.
    return key.substr(open, 2) == "[$" ? trimmed(key.substr(0, open)) : std::string_view();
}

// "r,g,b" (with an optional alpha) or a colour name as "#rrggbb"; nothing when it is neither.
std::optional<QColor> kdeColor(std::string_view value) {
    const QString text = QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
    const QStringList parts = text.split(QLatin1Char(','));
    // Only the first three parts are read, so an alpha value is neither checked nor used. For
    // example, "49,54,59" gives that colour, while "300,0,0" fails the range check and gives
    // nothing, with no name lookup.
    if (parts.size() == 3 || parts.size() == 4) {
        std::array<int, 3> rgb{};
        for (size_t i = 0; i < rgb.size(); ++i) {
            bool ok = false;
            rgb.at(i) = parts.at(static_cast<qsizetype>(i)).trimmed().toInt(&ok);
            if (!ok || rgb.at(i) < 0 || rgb.at(i) > 255) {
                return std::nullopt;
            }
        }
        return QColor(rgb[0], rgb[1], rgb[2]);
    }
    const QColor named = QColor::fromString(text.trimmed());
    return named.isValid() ? std::optional<QColor>(named) : std::nullopt;
}

// sRGB relative luminance: each channel is linearised, then weighted. For example, 49,54,59 gives
// about 0.036, below 0.1842, which means dark.
double relativeLuminance(const QColor& color) {
    const auto linear = [](float channel) {
        return channel <= 0.04045F ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
           0.0722 * linear(color.blueF());
}

const char* darkOrLight(ColorScheme scheme) {
    return scheme == ColorScheme::Dark ? "dark" : "light";
}

} // namespace

std::optional<SchemePreference> portalColorScheme(GVariant* value) {
    if (value == nullptr) {
        return std::nullopt;
    }
    // A reference of its own is taken, so the loop can swap in unwrapped children without touching
    // the caller's value.
    glib::VariantPtr number(g_variant_ref(value));
    // Unwraps any depth of nesting, so Read's doubly wrapped value and ReadOne's single one both
    // reach the number.
    while (g_variant_is_of_type(number.get(), G_VARIANT_TYPE_VARIANT)) {
        number.reset(g_variant_get_variant(number.get()));
    }
    // A value that is not a uint32 gives nothing, which is kept apart from None.
    if (!g_variant_is_of_type(number.get(), G_VARIANT_TYPE_UINT32)) {
        return std::nullopt;
    }
    switch (g_variant_get_uint32(number.get())) {
    case kPortalPreferDark:
        return SchemePreference::Dark;
    case kPortalPreferLight:
        return SchemePreference::Light;
    default:
        return SchemePreference::None;
    }
}

// Only an exact match counts; "default", empty text and anything else is None.
SchemePreference gnomeColorScheme(std::string_view value) {
    if (value == "prefer-dark") {
        return SchemePreference::Dark;
    }
    if (value == "prefer-light") {
        return SchemePreference::Light;
    }
    return SchemePreference::None;
}

// Reads the file line by line, keeping track of the current group. A later BackgroundNormal or
// ColorScheme in the matching group replaces an earlier one.
SchemePreference kdeColorScheme(std::string_view kdeglobals) {
    std::string group;
    std::optional<QColor> background;
    std::string_view schemeName;
    while (!kdeglobals.empty()) {
        const auto end = kdeglobals.find('\n');
        const std::string_view line = trimmed(kdeglobals.substr(0, end));
        // The last line may lack a newline; then the rest of the text is consumed whole.
        kdeglobals.remove_prefix(end == std::string_view::npos ? kdeglobals.size() : end + 1);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            group = groupName(line);
            continue;
        }
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = keyName(trimmed(line.substr(0, equals)));
        const std::string_view value = trimmed(line.substr(equals + 1));
        if (group == "[Colors:Window]" && key == "BackgroundNormal") {
            // An unparsable later value clears an earlier good colour, because it replaces it.
            background = kdeColor(value);
        } else if (group == "[General]" && key == "ColorScheme") {
            schemeName = value;
        }
    }
    // The background decides before the name does: a scheme named dark with a light background
    // reads as Light.
    if (background) {
        return relativeLuminance(*background) < kMiddleGreyLuminance ? SchemePreference::Dark
                                                                     : SchemePreference::Light;
    }
    if (schemeName.empty()) {
        return SchemePreference::None;
    }
    const QString name =
        QString::fromUtf8(schemeName.data(), static_cast<qsizetype>(schemeName.size()));
    // Any name containing "dark" in any case is Dark and every other non-empty name is Light; for
    // example, "MyDarkTheme" is Dark and "Plain" is Light.
    return name.contains(QLatin1String("dark"), Qt::CaseInsensitive) ? SchemePreference::Dark
                                                                     : SchemePreference::Light;
}

SchemeChoice chooseColorScheme(std::optional<SchemePreference> portal,
                               std::optional<SchemePreference> gnome,
                               std::optional<SchemePreference> kde) {
    const std::array<std::pair<const char*, std::optional<SchemePreference>>, 3> settings{{
        {"the settings portal", portal},
        {"GNOME's color-scheme setting", gnome},
        {"KDE's colour scheme (kdeglobals)", kde},
    }};
    // The order is fixed: portal, then GNOME, then KDE. A setting that is unread or None is passed
    // over. For example, portal None and GNOME Dark give Dark, with the reason "dark, as GNOME's
    // color-scheme setting prefers".
    for (const auto& [name, preference] : settings) {
        if (preference && *preference != SchemePreference::None) {
            const ColorScheme scheme =
                *preference == SchemePreference::Dark ? ColorScheme::Dark : ColorScheme::Light;
            return {scheme, std::string(darkOrLight(scheme)) + ", as " + name + " prefers"};
        }
    }
    // Light is the fallback when all three settings are missing or None.
    return {ColorScheme::Light, "light: the desktop states no preference"};
}

} // namespace mirelo
