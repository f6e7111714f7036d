// SPDX-License-Identifier: MIT
#include "platform/linux/desktop/SettingsPreferences.h"

#include "state/AppState.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace mirelo {
namespace {

constexpr std::string_view kKey = "launchAtLoginPromptShown";

TEST(SettingsPreferences, KeptAcrossInstancesAndMissingReadsFalse) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Mirelo.conf";
    {
        SettingsPreferences preferences(path);
        EXPECT_FALSE(preferences.boolForKey(kKey));
        preferences.setBool(kKey, true);
        EXPECT_TRUE(preferences.boolForKey(kKey));
        EXPECT_FALSE(preferences.boolForKey("anotherKey"));
    }
    EXPECT_TRUE(QFile::exists(path)); // written through, not only at exit
    SettingsPreferences later(path);
    EXPECT_TRUE(later.boolForKey(kKey));
    later.setBool(kKey, false);
    EXPECT_FALSE(SettingsPreferences(path).boolForKey(kKey));
}

TEST(SettingsPreferences, TextsAndListsAreKeptAcrossInstances) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Mirelo.conf";
    const std::vector<std::vector<std::string>> kLists = {
        {}, {"Chat"}, {"Chat", "Calendar, and more", "Ünïcödé 日本", "a=b;c\\d\"e\n"}};
    for (const auto& list : kLists) {
        SCOPED_TRACE(list.size());
        {
            SettingsPreferences preferences(path);
            preferences.setStringList("ignoredApplications", list);
            preferences.setString("clearClipboardAfterSeconds", "45");
            EXPECT_EQ(preferences.stringListForKey("ignoredApplications"), list);
        }
        SettingsPreferences later(path);
        EXPECT_EQ(later.stringListForKey("ignoredApplications"), list);
        EXPECT_EQ(later.stringForKey("clearClipboardAfterSeconds"), "45");
        EXPECT_EQ(later.stringForKey("missing"), std::nullopt);
        EXPECT_TRUE(later.stringListForKey("missing").empty());
    }
}

TEST(SettingsPreferences, UnreadableContentReadsFalseAndIsReplacedOnWrite) {
    struct Case {
        const char* name;
        QByteArray content;
        bool want;
    };
    const Case kCases[] = {
        {"as written", "[General]\nlaunchAtLoginPromptShown=true\n", true},
        {"not a boolean", "[General]\nlaunchAtLoginPromptShown=yes please\n", false},
        {"a number", "[General]\nlaunchAtLoginPromptShown=2\n", false},
        {"binary garbage", QByteArray("\x00\xff\xfe[General\x01=\n\x80", 12), false},
        {"truncated group", "[Gener", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.path() + "/Mirelo.conf";
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        SettingsPreferences preferences(path);
        EXPECT_EQ(preferences.boolForKey(kKey), c.want);
        preferences.setBool(kKey, true);
        EXPECT_TRUE(SettingsPreferences(path).boolForKey(kKey));
    }
}

// What a user is told to do by hand: add `recogniseMoreCodes=true` under [General] in
// Mirelo/Mirelo.ini in their config directory, before Mirelo starts.
TEST(SettingsPreferences, AKeyAddedByHandToTheUsersFileIsReadAndKept) {
    struct Case {
        const char* name;
        QByteArray content;
    };
    const Case kCases[] = {
        {"a new file", "[General]\nrecogniseMoreCodes=true\n"},
        {"beside the key Mirelo writes",
         "[General]\nlaunchAtLoginPromptShown=false\nrecogniseMoreCodes=true\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir config;
        // The one way to move the user's file that works whenever it is called: QSettings reads
        // XDG_CONFIG_HOME once per process.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
        ASSERT_TRUE(QDir(config.path()).mkdir("Mirelo"));
        {
            QFile file(config.path() + "/Mirelo/Mirelo.ini");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        SettingsPreferences preferences;
        EXPECT_TRUE(preferences.boolForKey(AppState::kRecogniseMoreCodesKey));
        // Mirelo's own write later on leaves the line alone.
        preferences.setBool(kKey, true);
        EXPECT_TRUE(SettingsPreferences().boolForKey(AppState::kRecogniseMoreCodesKey));
        EXPECT_TRUE(SettingsPreferences().boolForKey(kKey));
    }
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

} // namespace
} // namespace mirelo
