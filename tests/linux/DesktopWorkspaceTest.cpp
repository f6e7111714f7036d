// SPDX-License-Identifier: MIT
#include "platform/linux/desktop/DesktopWorkspace.h"

#include "ServicesTestSupport.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace mirelo {
namespace {

using test::pumpUntil;

// Records each report its observer gets, in order. The lambda captures this, so a Reports must
// outlive the workspace's use of its observer.
struct Reports {
    std::vector<std::optional<RunningApplication>> seen;
    Workspace::TerminationObserver observer() {
        return [this](const std::optional<RunningApplication>& app) { seen.push_back(app); };
    }
};

// Waits a little longer, to see that nothing more arrives.
void settle() {
    bool settled = false;
    QTimer::singleShot(200, [&] { settled = true; });
    pumpUntil([&] { return settled; });
}

// The settings application here is the command sleep 0.2, which exits about 0.2 s after openURL
// starts it.
TEST(DesktopWorkspace, QuitOfTheSettingsProcessIsReported) {
    DesktopWorkspace workspace(SettingsApplication{"sleep", {"0.2"}, {}});
    Reports reports;
    Reports removed;
    workspace.addTerminationObserver(reports.observer());
    // An observer added and at once removed by the token that add returned; removed must see
    // nothing.
    workspace.removeTerminationObserver(workspace.addTerminationObserver(removed.observer()));

    workspace.openURL(kAccessibilitySettingsURL);
    // Nothing may be reported synchronously while the process is still running.
    EXPECT_TRUE(reports.seen.empty());
    ASSERT_TRUE(pumpUntil([&] { return !reports.seen.empty(); }));
    settle();
    ASSERT_EQ(reports.seen.size(), 1U);
    ASSERT_TRUE(reports.seen[0].has_value());
    EXPECT_EQ(reports.seen[0]->bundleIdentifier, std::string(kSettingsApplicationIdentifier));
    EXPECT_GT(reports.seen[0]->processIdentifier, 0);
    EXPECT_TRUE(removed.seen.empty());
}

// Here the started process exits at once. The bus name is held by a separate Qt connection, and
// only its release may count as the application ending.
TEST(DesktopWorkspace, SingleInstanceSettingsAreWatchedByTheirBusName) {
    const QString name = QStringLiteral("io.mirelo.Test.Settings");
    // The started process hands over and exits at once, as a second instance does.
    DesktopWorkspace workspace(SettingsApplication{"true", {}, {name.toStdString()}});
    Reports reports;
    workspace.addTerminationObserver(reports.observer());

    QDBusConnection settings =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("settings"));
    // The name is owned before openURL, so it is already taken when the workspace starts its
    // process.
    ASSERT_TRUE(settings.registerService(name));
    workspace.openURL(kAccessibilitySettingsURL);
    settle();
    EXPECT_TRUE(reports.seen.empty()) << "the handing-over process counted as the application";

    ASSERT_TRUE(settings.unregisterService(name));
    ASSERT_TRUE(pumpUntil([&] { return !reports.seen.empty(); }));
    settle();
    ASSERT_EQ(reports.seen.size(), 1U);
    ASSERT_TRUE(reports.seen[0].has_value());
    EXPECT_EQ(reports.seen[0]->bundleIdentifier, std::string(kSettingsApplicationIdentifier));
    QDBusConnection::disconnectFromBus(QStringLiteral("settings"));
}

// Both XDG variables point into a temporary folder whose path holds a space, so the URL's %20
// encoding is checked; both are restored at the end.
TEST(DesktopWorkspace, FileURLIsTheInstalledDesktopFileElseTheExecutable) {
    QTemporaryDir dir;
    const QString dataHome = dir.path() + "/data home";
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
    // Where Mirelo is installed, /usr/share holds its desktop file: only the test's folders count.
    const bool dataDirsSet = qEnvironmentVariableIsSet("XDG_DATA_DIRS");
    const QByteArray savedDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", QFile::encodeName(dir.path() + "/data dirs"));
    DesktopWorkspace workspace;

    // No desktop file exists yet, so the URL is expected to be the test executable's own path,
    // fully encoded.
    EXPECT_EQ(workspace.applicationFileURL(),
              QUrl::fromLocalFile(QCoreApplication::applicationFilePath())
                  .toString(QUrl::FullyEncoded)
                  .toStdString());

    QDir().mkpath(dataHome + "/applications");
    QFile entry(dataHome + "/applications/io.mirelo.Mirelo.desktop");
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.close();
    // Once the desktop file exists under XDG_DATA_HOME, its URL is expected instead, with the
    // space in the folder name encoded as %20.
    EXPECT_EQ(workspace.applicationFileURL(),
              "file://" + QFile::encodeName(dataHome).replace(" ", "%20").toStdString() +
                  "/applications/io.mirelo.Mirelo.desktop");
    qputenv("XDG_DATA_HOME", saved);
    if (dataDirsSet) {
        qputenv("XDG_DATA_DIRS", savedDirs);
    } else {
        qunsetenv("XDG_DATA_DIRS");
    }
}

} // namespace
} // namespace mirelo
