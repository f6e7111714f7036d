// SPDX-License-Identifier: MIT
// Reading the desktop's light or dark preference: the portal's values, GNOME's key, KDE's file,
// and which of them decides.
#include "platform/linux/desktop/ColorSchemeSettings.h"

#include "platform/linux/glib/GLibPtr.h"

#include <gtest/gtest.h>

namespace mirelo {
namespace {

using Preference = std::optional<SchemePreference>;

TEST(ColorSchemeSettings, PortalValuesFromReadOneReadAndSettingChanged) {
    struct Case {
        const char* name;
        const char* value; // GVariant text format, as the variant the call or the signal carries
        Preference want;
    };
    const Case kCases[] = {
        {"ReadOne: dark", "<uint32 1>", SchemePreference::Dark},
        {"ReadOne: light", "<uint32 2>", SchemePreference::Light},
        {"ReadOne: no preference", "<uint32 0>", SchemePreference::None},
        {"a number from a later version", "<uint32 7>", SchemePreference::None},
        {"Read wraps one more variant", "<<uint32 1>>", SchemePreference::Dark},
        {"Read: light", "<<uint32 2>>", SchemePreference::Light},
        {"a signed number is not the portal's", "<int32 1>", std::nullopt},
        {"text", "<'prefer-dark'>", std::nullopt},
        {"a bare number outside a variant", "uint32 1", SchemePreference::Dark},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const glib::VariantPtr value(g_variant_ref_sink(g_variant_new_parsed(c.value)));
        EXPECT_EQ(portalColorScheme(value.get()), c.want);
    }
    EXPECT_EQ(portalColorScheme(nullptr), std::nullopt);
}

TEST(ColorSchemeSettings, GnomeValues) {
    EXPECT_EQ(gnomeColorScheme("prefer-dark"), SchemePreference::Dark);
    EXPECT_EQ(gnomeColorScheme("prefer-light"), SchemePreference::Light);
    EXPECT_EQ(gnomeColorScheme("default"), SchemePreference::None);
    EXPECT_EQ(gnomeColorScheme(""), SchemePreference::None);
}

TEST(ColorSchemeSettings, KdeglobalsByWindowBackgroundElseSchemeName) {
    struct Case {
        const char* name;
        const char* file;
        SchemePreference want;
    };
    const Case kCases[] = {
        {"Breeze Dark",
         "[General]\nColorScheme=BreezeDark\n\n[Colors:Window]\n"
         "BackgroundNormal=32,35,38\nForegroundNormal=252,252,252\n",
         SchemePreference::Dark},
        {"Breeze",
         "[Colors:Window]\nBackgroundNormal=239,240,241\n[General]\nColorScheme=BreezeLight\n",
         SchemePreference::Light},
        {"the colour decides over the name",
         "[General]\nColorScheme=MyDarkish\n[Colors:Window]\nBackgroundNormal=250,250,250\n",
         SchemePreference::Light},
        {"with alpha, spaces and CRLF", "[Colors:Window]\r\nBackgroundNormal = 49, 54, 59, 255\r\n",
         SchemePreference::Dark},
        {"as a colour name", "[Colors:Window]\nBackgroundNormal=#202326\n", SchemePreference::Dark},
        {"middle grey is dark", "[Colors:Window]\nBackgroundNormal=118,118,118\n",
         SchemePreference::Dark},
        {"a lighter grey is light", "[Colors:Window]\nBackgroundNormal=130,130,130\n",
         SchemePreference::Light},
        {"another group's background", "[Colors:View]\nBackgroundNormal=20,20,20\n",
         SchemePreference::None},
        {"a subgroup of the window's", "[Colors:Window][Inactive]\nBackgroundNormal=20,20,20\n",
         SchemePreference::None},
        {"unreadable colour, dark name",
         "[General]\nColorScheme=Nordic Dark\n[Colors:Window]\nBackgroundNormal=300,0,0\n",
         SchemePreference::Dark},
        {"only the name", "[General]\nColorScheme=BreezeClassic\n", SchemePreference::Light},
        {"immutable group, expanded key", "[General][$i]\nColorScheme[$e]=BreezeDark\n",
         SchemePreference::Dark},
        {"a translated key is not the scheme", "[General]\nColorScheme[de]=Dunkel Dark\n",
         SchemePreference::None},
        {"commented out", "[General]\n#ColorScheme=BreezeDark\n", SchemePreference::None},
        {"empty", "", SchemePreference::None},
        {"not an INI file",
         "\x7f"
         "ELF\x02\x01\x01\n===\n[\n",
         SchemePreference::None},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kdeColorScheme(c.file), c.want);
    }
}

TEST(ColorSchemeSettings, TheFirstSettingWithAPreferenceDecides) {
    using enum SchemePreference;
    struct Case {
        const char* name;
        Preference portal;
        Preference gnome;
        Preference kde;
        ColorScheme want;
    };
    const Case kCases[] = {
        {"nothing readable", std::nullopt, std::nullopt, std::nullopt, ColorScheme::Light},
        {"no preference anywhere", None, None, None, ColorScheme::Light},
        {"the portal over the others", Dark, Light, Light, ColorScheme::Dark},
        {"the portal's light over GNOME's dark", Light, Dark, std::nullopt, ColorScheme::Light},
        {"no portal: GNOME", std::nullopt, Dark, Light, ColorScheme::Dark},
        {"the portal without a preference: GNOME", None, Dark, std::nullopt, ColorScheme::Dark},
        {"GNOME's default: KDE", std::nullopt, None, Dark, ColorScheme::Dark},
        {"only KDE's file", std::nullopt, std::nullopt, Dark, ColorScheme::Dark},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const SchemeChoice choice = chooseColorScheme(c.portal, c.gnome, c.kde);
        EXPECT_EQ(choice.scheme, c.want);
        EXPECT_FALSE(choice.reason.empty());
    }
}

} // namespace
} // namespace mirelo
