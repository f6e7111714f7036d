// SPDX-License-Identifier: MIT
// The command line of `mirelo`, read before any application object exists.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace mirelo::test {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, ActionsShowAndErrors) {
    struct Case {
        const char* name;
        QStringList arguments; // after the program's name
        Action want;
        bool show;
        const char* textStart;
        bool atLogin = false;
        bool preferences = false;
    };
    const Case cases[] = {
        {"nothing: run", {}, Action::Run, false, ""},
        {"--show", {"--show"}, Action::Run, true, ""},
        {"the autostart entry's launch", {"--autostart"}, Action::Run, false, "", true},
        {"at login, asked to show", {"--autostart", "--show"}, Action::Run, true, "", true},
        {"--preferences", {"--preferences"}, Action::Run, false, "", false, true},
        {"--help", {"--help"}, Action::Help, false, "Usage: mirelo [options]\n"},
        {"-h", {"-h"}, Action::Help, false, "Usage: mirelo [options]\n"},
        {"help wins over show", {"--show", "--help"}, Action::Help, false, "Usage: mirelo"},
        {"--version", {"--version"}, Action::Version, false, "mirelo 1.2.3\n"},
        {"-v", {"-v"}, Action::Version, false, "mirelo 1.2.3\n"},
        {"Qt's options pass", {"-platform", "xcb", "-style", "Fusion"}, Action::Run, false, ""},
        {"Qt's session option passes", {"-session", "1234", "--show"}, Action::Run, true, ""},
        {"unknown option", {"--bogus"}, Action::Error, false, "mirelo: Unknown option 'bogus'."},
        {"option value missing", {"-platform"}, Action::Error, false, "mirelo: Missing value"},
        {"an argument", {"file.txt"}, Action::Error, false, "mirelo: unexpected argument"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandLine got = parseCommandLine(
            QStringList{QStringLiteral("/usr/bin/mirelo")} + c.arguments, QStringLiteral("1.2.3"));
        EXPECT_EQ(got.action, c.want);
        EXPECT_EQ(got.show, c.show);
        EXPECT_EQ(got.atLogin, c.atLogin);
        EXPECT_EQ(got.preferences, c.preferences);
        const QString want = QString::fromUtf8(c.textStart);
        EXPECT_EQ(got.text.left(want.size()), want) << got.text.toStdString();
        if (c.want == Action::Error) {
            EXPECT_TRUE(got.text.endsWith(QStringLiteral("Try 'mirelo --help'.\n")));
        }
    }
}

TEST(CommandLine, HelpNamesEveryOptionAndHidesQtOnes) {
    const QString help =
        parseCommandLine({QStringLiteral("mirelo"), QStringLiteral("--help")}, QString()).text;
    for (const char* option : {"--help", "--version", "--show", "--preferences", "--autostart"}) {
        EXPECT_TRUE(help.contains(QString::fromLatin1(option))) << option;
    }
    EXPECT_FALSE(help.contains(QStringLiteral("platform")));
    EXPECT_FALSE(help.contains(QStringLiteral("<executable_name>")));
}

} // namespace
} // namespace mirelo::test
