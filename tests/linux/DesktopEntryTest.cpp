// SPDX-License-Identifier: MIT
#include "platform/linux/desktop/DesktopEntry.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <optional>
#include <string>
#include <vector>

namespace mirelo {
namespace {

// How desktops read an Exec key back: GLib's key-file parser undoes the file's string escapes,
// its shell parser the quoting, and the launcher turns "%%" into "%". Every argument, the program
// first.
std::optional<std::vector<std::string>> execReadBack(const std::string& entryText) {
    // Yields nullopt when the text does not load as a key file, has no Exec in [Desktop Entry], or
    // the shell parser rejects Exec; else every argument. g_strfreev and g_free accept null, so
    // the frees need no guards.
    GKeyFile* file = g_key_file_new();
    std::optional<std::vector<std::string>> result;
    if (g_key_file_load_from_data(file, entryText.c_str(), entryText.size(), G_KEY_FILE_NONE,
                                  nullptr)) {
        gchar* exec = g_key_file_get_string(file, "Desktop Entry", "Exec", nullptr);
        gint argc = 0;
        gchar** argv = nullptr;
        if (exec != nullptr && g_shell_parse_argv(exec, &argc, &argv, nullptr)) {
            result.emplace();
            for (gint i = 0; i < argc; ++i) {
                std::string argument = argv[i];
                // Each hit removes one sign, and ++at steps past the one kept. So "%%%%" becomes
                // "%%": after finding at 0 and erasing, the string is "%%%", then after finding at
                // 1 and erasing it is "%%", and nothing is found from 2.
                for (size_t at = 0; (at = argument.find("%%", at)) != std::string::npos; ++at) {
                    argument.erase(at, 1);
                }
                result->push_back(std::move(argument));
            }
        }
        g_strfreev(argv);
        g_free(exec);
    }
    g_key_file_free(file);
    return result;
}

// Every path is checked in its quoted form from execArgument. A non-empty path is also
// round-tripped: the whole entry read back as desktops do must give the path and the login option,
// and autostartEntryProgram must give the path.
TEST(DesktopEntry, ExecArgumentQuotesWhatDesktopsWouldSplitOrExpand) {
    struct Case {
        const char* name;
        const char* path;
        const char* want;
    };
    // Each wanted string is the Exec value as the file holds it, so a backslash is doubled twice,
    // once for double quotes and once for the key file: a\b becomes "a\\b" quoted, then "a\\\\b"
    // in the file. Percent is doubled whether or not the path is quoted.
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
            const std::string entry = autostartEntryText(c.path);
            EXPECT_EQ(execReadBack(entry),
                      (std::vector<std::string>{c.path, std::string(kLoginLaunchOption)}));
            EXPECT_EQ(autostartEntryProgram(entry), std::optional<std::string>(c.path));
        }
    }
}

// Exec quotes the path and adds the option, while TryExec holds the path unquoted, since TryExec
// names a file and is not split into arguments.
TEST(DesktopEntry, AutostartEntryStartsTheProgramUnderItsDesktopId) {
    EXPECT_EQ(autostartEntryText("/opt/My Apps/mirelo"),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Mirelo\n"
              "Comment=Copies one-time codes from notification banners\n"
              "Exec=\"/opt/My Apps/mirelo\" --autostart\n"
              "TryExec=/opt/My Apps/mirelo\n"
              "Icon=io.mirelo.Mirelo\n"
              "Terminal=false\n");
    // TryExec holds the bare path, with the file's escapes only.
    const std::string entry = autostartEntryText("/opt/a\\b/mirelo");
    // The C++ literal's four backslashes are two in the file: the path's one backslash doubled by
    // the key file's escape, with no quoting.
    EXPECT_NE(entry.find("\nTryExec=/opt/a\\\\b/mirelo\n"), std::string::npos) << entry;
}

// The bare name is used only when the PATH lookup returned exactly the executable's path; an empty
// onPath stands for nothing found on PATH.
TEST(DesktopEntry, AutostartProgramIsTheBareNameOnlyWhenPathFindsThisSameFile) {
    struct Case {
        const char* name;
        const char* executable;
        const char* onPath;
        const char* want;
    };
    const Case kCases[] = {
        {"installed, found on PATH", "/usr/bin/mirelo", "/usr/bin/mirelo", "mirelo"},
        {"PATH finds another copy first", "/usr/bin/mirelo", "/usr/local/bin/mirelo",
         "/usr/bin/mirelo"},
        {"build directory, not on PATH", "/home/me/src/build/mirelo", "",
         "/home/me/src/build/mirelo"},
        {"build directory, an installed copy on PATH", "/home/me/build/mirelo", "/usr/bin/mirelo",
         "/home/me/build/mirelo"},
        {"name that needs quoting", "/opt/My Apps/my mirelo", "/opt/My Apps/my mirelo",
         "my mirelo"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(autostartProgram(c.executable, c.onPath), c.want);
    }
    // A bare program name goes into both Exec and TryExec unquoted.
    EXPECT_NE(autostartEntryText("mirelo").find("\nExec=mirelo --autostart\nTryExec=mirelo\n"),
              std::string::npos);
}

// Where a program is expected, GLib's reading of the same text is checked too, so both must agree
// on the first argument.
TEST(DesktopEntry, AutostartEntryProgramReadsExecAsDesktopsDo) {
    struct Case {
        const char* name;
        const char* text;
        std::optional<std::string> want;
    };
    const Case kCases[] = {
        {"bare name", "[Desktop Entry]\nExec=mirelo\n", "mirelo"},
        {"arguments after the program", "[Desktop Entry]\nExec=/usr/bin/mirelo --flag %u\n",
         "/usr/bin/mirelo"},
        {"another program in front", "[Desktop Entry]\nExec=env A=1 /usr/bin/mirelo\n", "env"},
        {"double quotes", "[Desktop Entry]\nExec=\"/opt/My Apps/mirelo\" -x\n",
         "/opt/My Apps/mirelo"},
        {"single quotes", "[Desktop Entry]\nExec='/opt/My Apps/mirelo'\n", "/opt/My Apps/mirelo"},
        {"quoted part of a word", "[Desktop Entry]\nExec=/opt/\"My Apps\"/mirelo\n",
         "/opt/My Apps/mirelo"},
        {"escaped space unquoted", "[Desktop Entry]\nExec=/opt/My\\\\ Apps/mirelo\n",
         "/opt/My Apps/mirelo"},
        {"space as the file's \\s", "[Desktop Entry]\nExec=\"/opt/My\\sApps/mirelo\"\n",
         "/opt/My Apps/mirelo"},
        {"blanks and CRLF", "[Desktop Entry]\r\nExec =  mirelo  \r\n", "mirelo"},
        {"the last Exec counts", "[Desktop Entry]\nExec=other\nExec=mirelo\n", "mirelo"},
        {"Exec of another group", "[Desktop Action x]\nExec=other\n[Desktop Entry]\n",
         std::nullopt},
        {"no Exec", "[Desktop Entry]\nType=Application\n", std::nullopt},
        {"empty Exec", "[Desktop Entry]\nExec=\n", std::nullopt},
        {"empty file", "", std::nullopt},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(autostartEntryProgram(c.text), c.want);
        if (c.want) {
            const auto readBack = execReadBack(c.text); // GLib reads the same
            // An ASSERT inside the loop ends the test at the first case GLib cannot read.
            ASSERT_TRUE(readBack && !readBack->empty());
            EXPECT_EQ(readBack->front(), *c.want);
        }
    }
}

// The option counts only as a separate argument after the program, as the shell parser splits
// Exec. Text inside the program's path, quoted or not, does not count; a quoted option on its own
// does; only the last Exec is looked at.
TEST(DesktopEntry, LoginOptionCountsOnlyAsAnArgumentOfTheProgram) {
    struct Case {
        const char* name;
        const char* text;
        bool want;
    };
    const Case kCases[] = {
        {"as written now", "[Desktop Entry]\nExec=mirelo --autostart\n", true},
        {"written by an older version", "[Desktop Entry]\nExec=/usr/bin/mirelo\n", false},
        {"another option only", "[Desktop Entry]\nExec=mirelo --show\n", false},
        {"among others", "[Desktop Entry]\nExec=mirelo --show --autostart\n", true},
        {"the program's own name", "[Desktop Entry]\nExec=/opt/--autostart\n", false},
        {"inside a quoted path", "[Desktop Entry]\nExec=\"/opt/x --autostart/mirelo\"\n", false},
        {"quoted", "[Desktop Entry]\nExec=\"/opt/My Apps/mirelo\" \"--autostart\"\n", true},
        {"only in an earlier Exec", "[Desktop Entry]\nExec=mirelo --autostart\nExec=mirelo\n",
         false},
        {"no Exec", "[Desktop Entry]\n", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(autostartEntryPassesLoginOption(c.text), c.want);
    }
    // The entry this code writes must itself pass the check.
    EXPECT_TRUE(autostartEntryPassesLoginOption(autostartEntryText("/opt/My Apps/mirelo")));
}

// Enabled is the default, even for an empty file. Hidden set to true or 1, or
// X-GNOME-Autostart-enabled=false, switches it off, but only inside [Desktop Entry] and only in
// that exact case: True is not taken as true.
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
