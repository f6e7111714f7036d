// SPDX-License-Identifier: MIT
// The files installed beside the program carry the desktop id that the autostart entry and the
// notifications use, so that the desktop ties all three to the same program and icon.
#include "app/AppIcon.h"
#include "app/ApplicationIdentity.h"
#include "app/CommandLine.h"
#include "platform/linux/desktop/DesktopEntry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace mirelo {
namespace {

TEST(InstalledFiles, DesktopEntryAndIconAreNamedAfterTheDesktopId) {
    const auto id = QString::fromUtf8(kDesktopId.data(), static_cast<qsizetype>(kDesktopId.size()));
    const QDir data(QStringLiteral(MIRELO_SOURCE_DIR "/data"));

    QFile entry(data.filePath(id + QStringLiteral(".desktop")));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly)) << entry.fileName().toStdString();
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("\nIcon=") + id + QStringLiteral("\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=mirelo\n")));

    EXPECT_TRUE(QFile::exists(data.filePath(QStringLiteral("icons/hicolor/scalable/apps/") + id +
                                            QStringLiteral(".svg"))));
    // The copy built into the program, for desktops where the icon is not installed.
    EXPECT_FALSE(QIcon(QStringLiteral(":/mirelo/icons/") + id + QStringLiteral(".svg"))
                     .pixmap(32, 32)
                     .isNull());
    EXPECT_FALSE(applicationIcon().pixmap(32, 32).isNull());

    // The monochrome icon, for desktops that show applications in one colour.
    EXPECT_TRUE(QFile::exists(data.filePath(QStringLiteral("icons/hicolor/symbolic/apps/") + id +
                                            QStringLiteral("-symbolic.svg"))));
}

// Image loaders (gdk-pixbuf, and so GNOME Shell and GTK trays) tell an SVG by its tag within the
// first 256 bytes, as shared-mime-info describes it: a longer comment before it and the icon does
// not load at all.
TEST(InstalledFiles, IconsAreRecognisedAsSVG) {
    QDirIterator icons(QStringLiteral(MIRELO_SOURCE_DIR "/data/icons"), {QStringLiteral("*.svg")},
                       QDir::Files, QDirIterator::Subdirectories);
    int seen = 0;
    while (icons.hasNext()) {
        QFile icon(icons.next());
        ASSERT_TRUE(icon.open(QIODevice::ReadOnly)) << icon.fileName().toStdString();
        EXPECT_TRUE(icon.read(256).contains("<svg")) << icon.fileName().toStdString();
        ++seen;
    }
    EXPECT_GE(seen, 2);
}

// What the program tells the desktop about its windows is what its entry says: the entry's file
// name is the desktop file name (a Wayland window's app id), its StartupWMClass the class X11
// windows carry, so that the desktop shows the entry's name and icon for them, not "mirelo".
TEST(InstalledFiles, TheWindowsNameTheirDesktopEntry) {
    setApplicationIdentity();
    QFile file(QStringLiteral(MIRELO_SOURCE_DIR "/data/") + QGuiApplication::desktopFileName() +
               QStringLiteral(".desktop"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const auto value = [&lines](const QString& key) {
        for (const QString& line : lines) {
            if (line.startsWith(key + QLatin1Char('='))) {
                return line.mid(key.size() + 1).toStdString();
            }
        }
        return std::string();
    };
    // Qt's X11 windows carry the executable's name and the application name as WM_CLASS.
    EXPECT_EQ(value(QStringLiteral("StartupWMClass")),
              QCoreApplication::applicationName().toStdString());
    EXPECT_EQ(value(QStringLiteral("Exec")), QCoreApplication::applicationName().toStdString());
    EXPECT_EQ(value(QStringLiteral("Name")),
              QGuiApplication::applicationDisplayName().toStdString());
    EXPECT_EQ(value(QStringLiteral("Icon")), QGuiApplication::desktopFileName().toStdString());
    EXPECT_FALSE(QGuiApplication::windowIcon().isNull());
}

// The entry's one action opens the Preferences window: its Exec line is a command line the
// program takes as that, and its id is the action the running program answers.
TEST(InstalledFiles, TheDesktopEntrysActionOpensPreferences) {
    QFile file(QStringLiteral(MIRELO_SOURCE_DIR "/data/") +
               QString::fromUtf8(kDesktopId.data(), static_cast<qsizetype>(kDesktopId.size())) +
               QStringLiteral(".desktop"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QString text = QString::fromUtf8(file.readAll());
    const QString action = QString::fromUtf8(kPreferencesAction.data(),
                                             static_cast<qsizetype>(kPreferencesAction.size()));
    EXPECT_TRUE(text.contains(QStringLiteral("\nActions=") + action + QStringLiteral(";\n")));
    const qsizetype group =
        text.indexOf(QStringLiteral("\n[Desktop Action ") + action + QStringLiteral("]\n"));
    ASSERT_GE(group, 0);
    const QStringList lines = text.mid(group).split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral("Name=Preferences")));
    const auto exec = std::ranges::find_if(
        lines, [](const QString& line) { return line.startsWith(QStringLiteral("Exec=")); });
    ASSERT_NE(exec, lines.end());
    const CommandLine command = parseCommandLine(exec->mid(5).split(QLatin1Char(' ')), {});
    EXPECT_EQ(command.action, CommandLine::Action::Run);
    EXPECT_TRUE(command.preferences);
    EXPECT_FALSE(command.show);
}

TEST(InstalledFiles, MetainfoIsTheDesktopEntrysComponent) {
    const auto id = QString::fromUtf8(kDesktopId.data(), static_cast<qsizetype>(kDesktopId.size()));
    QFile metainfo(QStringLiteral(MIRELO_SOURCE_DIR "/data/") + id +
                   QStringLiteral(".metainfo.xml"));
    ASSERT_TRUE(metainfo.open(QIODevice::ReadOnly)) << metainfo.fileName().toStdString();
    const QString text = QString::fromUtf8(metainfo.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("<id>") + id + QStringLiteral("</id>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<launchable type=\"desktop-id\">") + id +
                              QStringLiteral(".desktop</launchable>")));
}

} // namespace
} // namespace mirelo
