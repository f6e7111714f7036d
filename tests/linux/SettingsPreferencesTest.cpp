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

// The boolean key most of these cases write and read.
constexpr std::string_view kKey = "launchAtLoginPromptShown";

// A missing key reads false, and setBool reaches the file at once: the file exists as soon as the
// first instance is gone, and a fresh instance sees each change.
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
    // A temporary instance reads back the false that later just wrote.
    EXPECT_FALSE(SettingsPreferences(path).boolForKey(kKey));
}

// Lists round-trip whole: an empty list, an item with a comma and a space, non-ASCII text, and an
// item with =, ;, backslash, quote and newline. Each pass overwrites the same file.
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
        // A missing text key gives nullopt, and a missing list key gives an empty list.
        EXPECT_EQ(later.stringForKey("missing"), std::nullopt);
        EXPECT_TRUE(later.stringListForKey("missing").empty());
    }
}

// Only a real boolean reads true: "yes please" and "2" read false, as do garbage and a cut-off
// group. A setBool afterwards leaves a file a fresh instance reads as true.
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

// Warnings of the preferences' category, counted while the object lives.
class PreferenceWarnings {
public:
    // Installing the handler returns the previous one, which the destructor puts back; count_
    // restarts at zero for each instance.
    PreferenceWarnings() {
        count_ = 0;
        previous_ = qInstallMessageHandler(&PreferenceWarnings::handle);
    }
    // Restores the handler in place before construction, so counting lasts exactly as long as this
    // object.
    ~PreferenceWarnings() { qInstallMessageHandler(previous_); }
    PreferenceWarnings(const PreferenceWarnings&) = delete;
    PreferenceWarnings& operator=(const PreferenceWarnings&) = delete;
    int count() const { return count_; }

private:
    // Counts only warnings in the "mirelo.preferences" category; messages are counted here and not
    // passed on to the previous handler.
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString&) {
        if (type == QtWarningMsg && context.category != nullptr &&
            std::string_view(context.category) == "mirelo.preferences") {
            ++count_;
        }
    }
    // Static because a Qt message handler is a plain function with no object to reach, so only one
    // instance should be live at a time.
    static inline int count_ = 0;
    QtMessageHandler previous_ = nullptr;
};

// A file that cannot be read gives defaults and one warning. Marks set with setAutomaticBool stay
// in memory and leave the file alone. The first user setting rewrites the file with those marks
// and keeps the old bytes beside it as path plus ".unreadable".
TEST(SettingsPreferences, AnUnreadableFileGivesTheDefaultsOnceAndIsKeptUntilASettingChanges) {
    struct Case {
        const char* name;
        QByteArray content;
    };
    const Case kCases[] = {
        {"binary garbage", QByteArray("\x00\xff\xfe[General\x01=\n\x80", 12)},
        {"an unfinished group", "[Gener"},
        {"garbage after good lines",
         QByteArray("[General]\nrecogniseMoreCodes=true\n") + QByteArray("\x00\x01\x02[\xff", 5)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.path() + "/Mirelo.ini";
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        // Reads the file's current bytes, or "(none)" when it cannot be opened.
        const auto fileContent = [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
        };
        PreferenceWarnings warnings;
        SettingsPreferences preferences(path);
        EXPECT_FALSE(preferences.boolForKey(AppState::kRecogniseMoreCodesKey));
        EXPECT_EQ(preferences.stringForKey(AppState::kClearClipboardAfterKey), std::nullopt);
        EXPECT_TRUE(preferences.stringListForKey(AppState::kIgnoredApplicationsKey).empty());

        // The program's own marks wait in memory; the file stays as it is.
        preferences.setAutomaticBool(kKey, true);
        preferences.setAutomaticBool("noTrayNoticeShown", true);
        EXPECT_TRUE(preferences.boolForKey(kKey));
        // The file on disk is byte for byte what the test wrote.
        EXPECT_EQ(fileContent(), c.content);
        EXPECT_FALSE(preferences.boolForKey(AppState::kRecogniseMoreCodesKey));
        // Several reads and writes so far, yet exactly one warning.
        EXPECT_EQ(warnings.count(), 1);

        // The user changes a setting: the file is replaced, the marks kept in it, and the
        // unreadable one set aside.
        preferences.setString(AppState::kClearClipboardAfterKey, "30");
        SettingsPreferences later(path);
        EXPECT_EQ(later.stringForKey(AppState::kClearClipboardAfterKey), "30");
        EXPECT_TRUE(later.boolForKey(kKey));
        EXPECT_TRUE(later.boolForKey("noTrayNoticeShown"));
        // The value from the unreadable file is not carried into the new one.
        EXPECT_FALSE(later.boolForKey(AppState::kRecogniseMoreCodesKey));
        QFile aside(path + ".unreadable");
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        EXPECT_EQ(aside.readAll(), c.content);
        // Rewriting the file and setting the old one aside raise no further warning.
        EXPECT_EQ(warnings.count(), 1);
    }
}

// A file mended on disk is read again by the same instance, and no second warning follows.
TEST(SettingsPreferences, AFileMendedWhileTheProgramRunsIsReadAgain) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Mirelo.ini";
    const auto put = [&](const QByteArray& content) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    put("[Gener");
    const PreferenceWarnings warnings;
    SettingsPreferences preferences(path);
    EXPECT_FALSE(preferences.boolForKey(AppState::kRecogniseMoreCodesKey));
    put("[General]\nrecogniseMoreCodes=true\n");
    EXPECT_TRUE(preferences.boolForKey(AppState::kRecogniseMoreCodesKey));
    EXPECT_EQ(warnings.count(), 1);
}

// With no file yet, an automatic mark is written at once and nothing is set aside.
TEST(SettingsPreferences, AReadableFileTakesTheProgramsMarksAtOnce) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Mirelo.ini";
    SettingsPreferences(path).setAutomaticBool(kKey, true);
    EXPECT_TRUE(SettingsPreferences(path).boolForKey(kKey));
    EXPECT_FALSE(QFile::exists(path + ".unreadable"));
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
        // The default constructor reads Mirelo/Mirelo.ini under the user-scope INI path set just
        // above.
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
        // Fresh instances reread the file, so both the hand-added line and the program's own key
        // survived the write.
        EXPECT_TRUE(SettingsPreferences().boolForKey(AppState::kRecogniseMoreCodesKey));
        EXPECT_TRUE(SettingsPreferences().boolForKey(kKey));
    }
    // Points the user-scope path back at the standard config location, because each pass's
    // temporary directory is already gone.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

} // namespace
} // namespace mirelo
