#include "platform/linux/DesktopEntry.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <optional>
#include <string>

namespace mirelo {
namespace {

// How desktops read an Exec key back: GLib's key-file parser undoes the file's string escapes,
// its shell parser the quoting, and the launcher turns "%%" into "%".
std::optional<std::string> execReadBack(const std::string& entryText) {
    GKeyFile* file = g_key_file_new();
    std::optional<std::string> result;
    if (g_key_file_load_from_data(file, entryText.c_str(), entryText.size(), G_KEY_FILE_NONE,
                                  nullptr)) {
        gchar* exec = g_key_file_get_string(file, "Desktop Entry", "Exec", nullptr);
        gint argc = 0;
        gchar** argv = nullptr;
        if (exec != nullptr && g_shell_parse_argv(exec, &argc, &argv, nullptr) && argc == 1) {
            std::string argument = argv[0];
            for (size_t at = 0; (at = argument.find("%%", at)) != std::string::npos; ++at) {
                argument.erase(at, 1);
            }
            result = argument;
        }
        g_strfreev(argv);
        g_free(exec);
    }
    g_key_file_free(file);
    return result;
}

TEST(DesktopEntry, ExecArgumentQuotesWhatDesktopsWouldSplitOrExpand) {
    struct Case {
        const char* name;
        const char* path;
        const char* want;
    };
    const Case kCases[] = {
        {"plain path stays bare", "/usr/bin/mirelo", "/usr/bin/mirelo"},
        {"space", "/opt/My Apps/mirelo", R"("/opt/My Apps/mirelo")"},
        {"double quote", R"(/opt/a"b/mirelo)", R"("/opt/a\\"b/mirelo")"},
        {"single quote", "/home/o'neil/mirelo", R"("/home/o'neil/mirelo")"},
        {"backslash becomes four", R"(/opt/a\b/mirelo)", R"("/opt/a\\\\b/mirelo")"},
        {"dollar", "/opt/$HOME/mirelo", R"("/opt/\\$HOME/mirelo")"},
        {"backtick", "/opt/`id`/mirelo", R"("/opt/\\`id\\`/mirelo")"},
        {"percent doubled, unquoted", "/opt/100%/mirelo", "/opt/100%%/mirelo"},
        {"field code not left live", "/opt/%f/mirelo", "/opt/%%f/mirelo"},
        {"percent inside quotes", "/opt/100% sure/mirelo", R"("/opt/100%% sure/mirelo")"},
        {"shell characters", "/opt/a;b&c|d/mirelo", R"("/opt/a;b&c|d/mirelo")"},
        {"tilde and hash", "/opt/~x#y/mirelo", R"("/opt/~x#y/mirelo")"},
        {"newline", "/opt/a\nb/mirelo", R"("/opt/a\nb/mirelo")"},
        {"tab", "/opt/a\tb/mirelo", R"("/opt/a\tb/mirelo")"},
        {"non-ASCII needs nothing", "/opt/Zürich/mirelo", "/opt/Zürich/mirelo"},
        {"empty", "", R"("")"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(execArgument(c.path), c.want);
        if (*c.path != '\0') {
            EXPECT_EQ(execReadBack(autostartEntryText(c.path)), std::optional<std::string>(c.path));
        }
    }
}

TEST(DesktopEntry, AutostartEntryStartsTheProgramUnderItsDesktopId) {
    EXPECT_EQ(autostartEntryText("/opt/My Apps/mirelo"),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Mirelo\n"
              "Comment=Copies one-time codes from notification banners\n"
              "Exec=\"/opt/My Apps/mirelo\"\n"
              "Icon=io.mirelo.Mirelo\n"
              "Terminal=false\n");
}

TEST(DesktopEntry, AutostartEntryEnabledUnlessSwitchedOff) {
    struct Case {
        const char* name;
        const char* text;
        bool want;
    };
    const Case kCases[] = {
        {"our own entry", "[Desktop Entry]\nType=Application\nExec=/usr/bin/mirelo\n", true},
        {"empty file", "", true},
        {"hidden", "[Desktop Entry]\nExec=mirelo\nHidden=true\n", false},
        {"hidden with blanks and CRLF", "[Desktop Entry]\r\nHidden = true\r\n", false},
        {"hidden false", "[Desktop Entry]\nHidden=false\n", true},
        {"hidden as 1", "[Desktop Entry]\nHidden=1\n", false},
        {"switched off in GNOME", "[Desktop Entry]\nX-GNOME-Autostart-enabled=false\n", false},
        {"switched on in GNOME", "[Desktop Entry]\nX-GNOME-Autostart-enabled=true\n", true},
        {"hidden in another group", "[Desktop Action x]\nHidden=true\n[Desktop Entry]\n", true},
        {"commented out", "[Desktop Entry]\n# Hidden=true\n", true},
        {"value is case-sensitive", "[Desktop Entry]\nHidden=True\n", true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(autostartEntryEnabled(c.text), c.want);
    }
}

} // namespace
} // namespace mirelo
