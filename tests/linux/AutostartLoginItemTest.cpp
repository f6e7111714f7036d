// SPDX-License-Identifier: MIT
#include "platform/linux/desktop/AutostartLoginItem.h"

#include "platform/linux/desktop/DesktopEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>
#include <unistd.h>

namespace mirelo {
namespace {

// Exercises AutostartLoginItem, which keeps one autostart desktop entry under XDG_CONFIG_HOME. The
// fixture points that variable, and PATH where a test needs it, at a fresh temporary tree, then
// reads back the file the item writes. Each test builds an item for a given program path, or for
// the running test binary by default, and checks registerItem, unregisterItem, upgradeEntry and
// status against entry text from autostartEntryText. Success is an empty optional and failure is
// the system's error text, which osMessage builds for comparison. status reads Enabled for an
// entry that would start this program, by path or by a name PATH resolves to it, and NotRegistered
// for entries switched off, edited, or naming another copy.
std::string osMessage(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// A missing or unreadable file reads as empty, so a removed entry compares unequal instead of
// stopping the test.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& text) {
    // Parent directories are created first, which lets a test plant an entry before the autostart
    // directory exists.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// An executable file at `path`, and the directories above it.
void makeProgram(const QString& path) {
    // The content is only a shebang line; the tests need a file that exists with owner execute
    // permission, so a PATH lookup can resolve to it.
    writeFile(path, "#!/bin/sh\n");
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner));
}

// Points XDG_CONFIG_HOME at a fresh directory for the test's length; PATH is restored after it.
class AutostartLoginItemTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        // Both the value and whether the variable was set at all are saved, since an unset
        // variable and an empty one are restored differently in TearDown.
        saved_ = qgetenv("XDG_CONFIG_HOME");
        hadSaved_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        savedPath_ = qgetenv("PATH");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome()));
    }
    void TearDown() override {
        // Writable again, so that the directory can be removed.
        QFile::setPermissions(configHome() + "/autostart", QFileDevice::ReadOwner |
                                                               QFileDevice::WriteOwner |
                                                               QFileDevice::ExeOwner);
        // Puts the variable back exactly as it was: unset again if it was unset before SetUp.
        if (hadSaved_) {
            qputenv("XDG_CONFIG_HOME", saved_);
        } else {
            qunsetenv("XDG_CONFIG_HOME");
        }
        qputenv("PATH", savedPath_);
    }
    QString home() const { return home_.path(); }
    // The space in "config home" makes every test run against a configuration path that contains a
    // space.
    QString configHome() const { return home_.path() + "/config home"; }
    // The file name every test expects AutostartLoginItem::entryPath to return under the
    // configuration home.
    QString entry() const { return configHome() + "/autostart/io.mirelo.Mirelo.desktop"; }
    std::string entryText() const { return readFile(entry()).toStdString(); }
    static void setPath(const QString& directories) {
        qputenv("PATH", QFile::encodeName(directories));
    }

private:
    // Removed with the fixture, after TearDown has made the autostart directory writable again, so
    // its removal does not fail.
    QTemporaryDir home_;
    QByteArray saved_;
    QByteArray savedPath_;
    bool hadSaved_ = false;
};

TEST_F(AutostartLoginItemTest, RegisterWritesTheEntryAndUnregisterRemovesIt) {
    // A program path with a space; the written entry must still equal autostartEntryText for that
    // path byte for byte.
    AutostartLoginItem item(QStringLiteral("/opt/My Apps/mirelo"));
    EXPECT_EQ(AutostartLoginItem::entryPath(), entry());
    EXPECT_EQ(item.status(), LoginItemStatus::NotRegistered);

    EXPECT_EQ(item.registerItem(), std::nullopt); // the autostart directory does not exist yet
    EXPECT_EQ(readFile(entry()).toStdString(), autostartEntryText("/opt/My Apps/mirelo"));
    EXPECT_EQ(item.status(), LoginItemStatus::Enabled);
    EXPECT_EQ(item.registerItem(), std::nullopt); // again: replaced in place
    // Hidden files are listed too, so a leftover dot-file from the second write would make this
    // list longer than one name.
    EXPECT_EQ(QDir(configHome() + "/autostart").entryList(QDir::Files | QDir::Hidden),
              QStringList{"io.mirelo.Mirelo.desktop"});

    EXPECT_EQ(item.unregisterItem(), std::nullopt);
    EXPECT_FALSE(QFile::exists(entry()));
    EXPECT_EQ(item.status(), LoginItemStatus::NotRegistered);
    // Unregistering with no entry is still success, so the call can be repeated.
    EXPECT_EQ(item.unregisterItem(), std::nullopt); // already gone
}

TEST_F(AutostartLoginItemTest, StartsThisProgramByDefault) {
    // The default constructor targets QCoreApplication::applicationFilePath, which is the test
    // binary here.
    AutostartLoginItem item;
    ASSERT_EQ(item.registerItem(), std::nullopt);
    // The expected line is the path as execArgument renders it, a space and the login launch
    // option, and must appear whole with its newline.
    const std::string exec =
        "Exec=" + execArgument(QCoreApplication::applicationFilePath().toStdString()) + " " +
        std::string(kLoginLaunchOption) + "\n";
    EXPECT_NE(entryText().find(exec), std::string::npos) << entryText();
    EXPECT_EQ(item.status(), LoginItemStatus::Enabled);
}

TEST_F(AutostartLoginItemTest, ProgramThatPathFindsIsStartedByItsName) {
    // bin/mirelo, on PATH, links to the program: the entry names it as a user would type it.
    const QString program = home() + "/opt/mirelo/mirelo";
    makeProgram(program);
    QDir().mkpath(home() + "/bin");
    ASSERT_TRUE(QFile::link(program, home() + "/bin/mirelo"));
    // PATH lists a directory that does not exist before bin, so the lookup has to pass over it and
    // still find the link.
    setPath(home() + "/empty:" + home() + "/bin");
    AutostartLoginItem item(program);
    ASSERT_EQ(item.registerItem(), std::nullopt);
    EXPECT_NE(entryText().find("\nExec=mirelo --autostart\nTryExec=mirelo\n"), std::string::npos)
        << entryText();
    EXPECT_EQ(item.status(), LoginItemStatus::Enabled);

    // Once PATH does not find it, "mirelo" no longer starts this program: off until registered
    // again, by its path.
    setPath(home() + "/empty");
    // The file is unchanged, but with the name no longer resolving to this program, status reports
    // NotRegistered.
    EXPECT_EQ(item.status(), LoginItemStatus::NotRegistered);
    ASSERT_EQ(item.registerItem(), std::nullopt);
    // Registering again writes the full-path form, since PATH no longer finds the program by name.
    EXPECT_EQ(entryText(), autostartEntryText(program.toStdString()));
    EXPECT_EQ(item.status(), LoginItemStatus::Enabled);
}

TEST_F(AutostartLoginItemTest, EntryOfAnotherCopyReadsAsOffAndRegisteringTakesItOver) {
    // The box was ticked in a build directory's copy; the installed copy runs now.
    const QString installed = home() + "/usr/bin/mirelo";
    const QString built = home() + "/src/build/mirelo";
    makeProgram(installed);
    makeProgram(built);
    // PATH holds only the installed copy's directory, so the bare name "mirelo" resolves to the
    // installed copy and never to the built one.
    setPath(home() + "/usr/bin");
    writeFile(entry(), QByteArray::fromStdString(autostartEntryText(built.toStdString())));
    AutostartLoginItem installedItem(installed);
    AutostartLoginItem builtItem(built);
    // One entry, two verdicts: the entry names the built copy's path, so only that item reads
    // Enabled.
    EXPECT_EQ(installedItem.status(), LoginItemStatus::NotRegistered);
    EXPECT_EQ(builtItem.status(), LoginItemStatus::Enabled);

    ASSERT_EQ(installedItem.registerItem(), std::nullopt);
    // The installed copy is written by bare name because PATH finds it.
    EXPECT_EQ(entryText(), autostartEntryText("mirelo"));
    EXPECT_EQ(installedItem.status(), LoginItemStatus::Enabled);
    // "mirelo" on PATH is the installed copy, not the built one.
    EXPECT_EQ(builtItem.status(), LoginItemStatus::NotRegistered);

    // An entry someone edited to start something else is not this program's either.
    writeFile(entry(), "[Desktop Entry]\nType=Application\nExec=env A=1 mirelo\n");
    EXPECT_EQ(installedItem.status(), LoginItemStatus::NotRegistered);
}

TEST_F(AutostartLoginItemTest, EntrySwitchedOffByTheDesktopReadsAsOffUntilRegistered) {
    // Hidden=true is how the desktop switches an entry off; registering afterwards writes an entry
    // that status reads as Enabled again.
    writeFile(entry(), "[Desktop Entry]\nType=Application\nExec=mirelo\nHidden=true\n");
    AutostartLoginItem item;
    EXPECT_EQ(item.status(), LoginItemStatus::NotRegistered);
    ASSERT_EQ(item.registerItem(), std::nullopt);
    EXPECT_EQ(item.status(), LoginItemStatus::Enabled);
}

TEST_F(AutostartLoginItemTest, UpgradeGivesOnlyThisProgramsOlderEntryTheLoginOption) {
    const QString program = home() + "/opt/mirelo";
    makeProgram(program);
    const QByteArray older =
        "[Desktop Entry]\nType=Application\nExec=" + QFile::encodeName(program) + "\nX-Kept=1\n";
    struct Case {
        const char* name;
        QByteArray text;
        bool rewritten;
    };
    // Only the first case, this program's path with no login option, is rewritten; its extra
    // X-Kept key is not carried over, since the result equals autostartEntryText exactly.
    const Case kCases[] = {
        {"written by an older version", older, true},
        {"as written now", QByteArray::fromStdString(autostartEntryText(program.toStdString())),
         false},
        {"switched off", older + "Hidden=true\n", false},
        {"another program's", "[Desktop Entry]\nExec=env A=1 mirelo\n", false},
    };
    AutostartLoginItem item(program);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        writeFile(entry(), c.text);
        // upgradeEntry reports success even when it leaves the entry as it was.
        ASSERT_EQ(item.upgradeEntry(), std::nullopt);
        EXPECT_EQ(entryText(),
                  c.rewritten ? autostartEntryText(program.toStdString()) : c.text.toStdString());
    }
    QFile::remove(entry());
    ASSERT_EQ(item.upgradeEntry(), std::nullopt);
    EXPECT_FALSE(QFile::exists(entry())); // no entry is made where the user wanted none
}

TEST_F(AutostartLoginItemTest, ConfigHomeThatIsAFileGivesTheSystemsMessage) {
    // A plain file where the configuration home directory should be makes creating autostart
    // beneath it fail with ENOTDIR.
    writeFile(configHome(), "not a directory");
    AutostartLoginItem item;
    EXPECT_EQ(item.registerItem(), osMessage(ENOTDIR));
    EXPECT_EQ(item.unregisterItem(), osMessage(ENOTDIR));
    EXPECT_EQ(item.status(), LoginItemStatus::NotRegistered);
}

TEST_F(AutostartLoginItemTest, UnwritableAutostartDirectoryGivesTheSystemsMessage) {
    if (::geteuid() == 0) {
        // Root writes into any directory: the case runs again as an ordinary user.
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty()) {
            GTEST_SKIP() << "running as root, and setpriv is not there to run as another user";
        }
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Runs this test binary again, filtered to this one test, with user and group ids changed
        // and supplementary groups cleared; its effective uid is then nonzero, so it takes the
        // branch below.
        child.start(setpriv,
                    {"--reuid=65534", "--regid=65534", "--clear-groups",
                     QCoreApplication::applicationFilePath(),
                     "--gtest_filter=AutostartLoginItemTest.UnwritableAutostartDirectory*"});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QByteArray output = child.readAll();
        // Exit codes 126 and 127 are taken as setpriv being unable to start the child, so the case
        // is skipped rather than failed.
        if (child.exitCode() == 126 || child.exitCode() == 127) {
            GTEST_SKIP() << "could not run as another user: " << output.toStdString();
        }
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        // Checking for the pass line, not only exit code 0, catches a child that skipped the test
        // or matched none, since either exits 0 with no test passed.
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        return;
    }
    writeFile(entry(), QByteArray::fromStdString(autostartEntryText("/usr/bin/mirelo")));
    // Read and search only: the entry stays readable while nothing in the directory can be
    // created, renamed or removed.
    ASSERT_TRUE(QFile::setPermissions(configHome() + "/autostart",
                                      QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    AutostartLoginItem item(QStringLiteral("/usr/bin/mirelo"));
    EXPECT_EQ(item.registerItem(), osMessage(EACCES));
    EXPECT_EQ(item.unregisterItem(), osMessage(EACCES));
    // The entry still names this path and can still be read, so status stays Enabled.
    EXPECT_EQ(item.status(), LoginItemStatus::Enabled); // untouched
}

} // namespace
} // namespace mirelo
