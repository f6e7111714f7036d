#include "platform/linux/AutostartLoginItem.h"

#include "platform/linux/DesktopEntry.h"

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

std::string osMessage(int error) {
    return std::error_code(error, std::generic_category()).message();
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Points XDG_CONFIG_HOME at a fresh directory for the test's length.
class AutostartLoginItemTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        saved_ = qgetenv("XDG_CONFIG_HOME");
        hadSaved_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome()));
    }
    void TearDown() override {
        // Writable again, so that the directory can be removed.
        QFile::setPermissions(configHome() + "/autostart", QFileDevice::ReadOwner |
                                                               QFileDevice::WriteOwner |
                                                               QFileDevice::ExeOwner);
        if (hadSaved_) {
            qputenv("XDG_CONFIG_HOME", saved_);
        } else {
            qunsetenv("XDG_CONFIG_HOME");
        }
    }
    QString configHome() const { return home_.path() + "/config home"; }
    QString entry() const { return configHome() + "/autostart/io.mirelo.Mirelo.desktop"; }

private:
    QTemporaryDir home_;
    QByteArray saved_;
    bool hadSaved_ = false;
};

TEST_F(AutostartLoginItemTest, RegisterWritesTheEntryAndUnregisterRemovesIt) {
    AutostartLoginItem item(QStringLiteral("/opt/My Apps/mirelo"));
    EXPECT_EQ(AutostartLoginItem::entryPath(), entry());
    EXPECT_EQ(item.status(), LoginItemStatus::NotRegistered);

    EXPECT_EQ(item.registerItem(), std::nullopt); // the autostart directory does not exist yet
    EXPECT_EQ(readFile(entry()).toStdString(), autostartEntryText("/opt/My Apps/mirelo"));
    EXPECT_EQ(item.status(), LoginItemStatus::Enabled);
    EXPECT_EQ(item.registerItem(), std::nullopt); // again: replaced in place
    EXPECT_EQ(QDir(configHome() + "/autostart").entryList(QDir::Files | QDir::Hidden),
              QStringList{"io.mirelo.Mirelo.desktop"});

    EXPECT_EQ(item.unregisterItem(), std::nullopt);
    EXPECT_FALSE(QFile::exists(entry()));
    EXPECT_EQ(item.status(), LoginItemStatus::NotRegistered);
    EXPECT_EQ(item.unregisterItem(), std::nullopt); // already gone
}

TEST_F(AutostartLoginItemTest, StartsThisProgramByDefault) {
    AutostartLoginItem item;
    ASSERT_EQ(item.registerItem(), std::nullopt);
    const std::string exec =
        "Exec=" + execArgument(QCoreApplication::applicationFilePath().toStdString()) + "\n";
    EXPECT_NE(readFile(entry()).toStdString().find(exec), std::string::npos);
}

TEST_F(AutostartLoginItemTest, EntrySwitchedOffByTheDesktopReadsAsOffUntilRegistered) {
    writeFile(entry(), "[Desktop Entry]\nType=Application\nExec=mirelo\nHidden=true\n");
    AutostartLoginItem item;
    EXPECT_EQ(item.status(), LoginItemStatus::NotRegistered);
    ASSERT_EQ(item.registerItem(), std::nullopt);
    EXPECT_EQ(item.status(), LoginItemStatus::Enabled);
}

TEST_F(AutostartLoginItemTest, ConfigHomeThatIsAFileGivesTheSystemsMessage) {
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
        child.start(setpriv,
                    {"--reuid=65534", "--regid=65534", "--clear-groups",
                     QCoreApplication::applicationFilePath(),
                     "--gtest_filter=AutostartLoginItemTest.UnwritableAutostartDirectory*"});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QByteArray output = child.readAll();
        if (child.exitCode() == 126 || child.exitCode() == 127) {
            GTEST_SKIP() << "could not run as another user: " << output.toStdString();
        }
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        return;
    }
    writeFile(entry(), QByteArray::fromStdString(autostartEntryText("/usr/bin/mirelo")));
    ASSERT_TRUE(QFile::setPermissions(configHome() + "/autostart",
                                      QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    AutostartLoginItem item;
    EXPECT_EQ(item.registerItem(), osMessage(EACCES));
    EXPECT_EQ(item.unregisterItem(), osMessage(EACCES));
    EXPECT_EQ(item.status(), LoginItemStatus::Enabled); // untouched
}

} // namespace
} // namespace mirelo
