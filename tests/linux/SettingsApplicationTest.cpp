// SPDX-License-Identifier: MIT
#include "platform/linux/desktop/SettingsApplication.h"

#include <gtest/gtest.h>

#include <set>

namespace mirelo {
namespace {

// The desktop string may hold several names separated by colons (ubuntu:GNOME), and names match in
// either case (kde). The desktop's own program wins when it is installed; otherwise another
// installed one is taken. Older KDE falls back to systemsettings5, and nothing installed gives no
// result.
TEST(SettingsApplication, ChosenByDesktopThenByWhatIsInstalled) {
    struct Case {
        const char* name;
        const char* currentDesktops;
        std::set<std::string> installed;
        std::optional<std::string> want; // the program
    };
    const Case kCases[] = {
        {"GNOME", "GNOME", {"gnome-control-center", "systemsettings"}, "gnome-control-center"},
        {"Ubuntu's GNOME", "ubuntu:GNOME", {"gnome-control-center"}, "gnome-control-center"},
        {"KDE", "KDE", {"gnome-control-center", "systemsettings"}, "systemsettings"},
        {"KDE, lower case", "kde", {"systemsettings"}, "systemsettings"},
        {"older KDE", "KDE", {"systemsettings5"}, "systemsettings5"},
        {"XFCE",
         "XFCE",
         {"gnome-control-center", "xfce4-accessibility-settings"},
         "xfce4-accessibility-settings"},
        {"desktop's own missing: another installed one",
         "XFCE",
         {"systemsettings"},
         "systemsettings"},
        {"unknown desktop",
         "X-Generic",
         {"xfce4-accessibility-settings"},
         "xfce4-accessibility-settings"},
        {"no desktop named", "", {"gnome-control-center"}, "gnome-control-center"},
        {"nothing installed", "GNOME", {}, std::nullopt},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto found = findSettingsApplication(
            c.currentDesktops, [&](const std::string& p) { return c.installed.count(p) != 0; });
        // Only the chosen program's name is compared here; its arguments are checked in the next
        // test.
        EXPECT_EQ(found ? std::optional(found->program) : std::nullopt, c.want);
    }
}

// With every program reported installed, each desktop gets its own entry with its arguments and
// its list of ids. The XFCE program takes neither.
TEST(SettingsApplication, OpensTheAccessibilityPage) {
    const auto installed = [](const std::string&) { return true; };
    EXPECT_EQ(findSettingsApplication("GNOME", installed),
              (SettingsApplication{"gnome-control-center",
                                   {"universal-access"},
                                   {"org.gnome.Settings", "org.gnome.ControlCenter"}}));
    EXPECT_EQ(findSettingsApplication("KDE", installed),
              (SettingsApplication{"systemsettings", {"kcm_access"}, {"org.kde.systemsettings"}}));
    EXPECT_EQ(findSettingsApplication("XFCE", installed),
              (SettingsApplication{"xfce4-accessibility-settings", {}, {}}));
}

} // namespace
} // namespace mirelo
