// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

class QDBusConnection;

namespace mirelo {

class Accessibility;
class MireloApp;

// A D-Bus interface through which end-to-end tests read the program's state and drive what a
// user would do in the popover. It exists only when MIRELO_TEST_HOOKS=1 is set, and it never
// tells a code: tests read codes from the clipboard, like everyone else.
//
//   gdbus call --session --dest io.mirelo.Mirelo.Test --object-path /io/mirelo/Mirelo/Test
//       --method io.mirelo.Mirelo.Test.Status
class TestHooks final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "io.mirelo.Mirelo.Test")
public:
    static bool requested();

    TestHooks(MireloApp& app, Accessibility& banners);
    ~TestHooks() override;
    // Puts the interface on the session bus, and again whenever the bus has come back after it
    // went away (looked at twice a second); false (with a warning) when the bus refuses it now.
    bool publish();

public Q_SLOTS:
    Q_SCRIPTABLE QString Status() const;
    Q_SCRIPTABLE bool IsMonitoring() const;
    Q_SCRIPTABLE bool HasAccessibilityPermission() const;
    Q_SCRIPTABLE int RecentCodeCount() const;
    // How many banners the program counts as open now, read as the watcher reads them; -1 when
    // the banners cannot be read.
    Q_SCRIPTABLE int OpenBannerCount() const;
    // How many times the watcher has read the banners in this monitoring run (one a poll, 1.5 s
    // apart): a test that checks that nothing happens waits for reads, not for a time. -1 while
    // not monitoring.
    Q_SCRIPTABLE qlonglong BannerReadCount() const;
    Q_SCRIPTABLE bool LaunchAtLoginEnabled() const;
    Q_SCRIPTABLE void ToggleMonitoring();
    Q_SCRIPTABLE void RequestAccessibility();
    // Whether the popover is shown, as a popup or as a window.
    Q_SCRIPTABLE bool PopoverVisible() const;
    // Opens the popover as a click on the tray icon does.
    Q_SCRIPTABLE void ShowPopover();
    // Where the popover's widget of that object name (quitButton, otpRow...) is on the screen, as
    // "x y width height" in the desktop's coordinates (the first one of the name); empty while
    // the popover is hidden or has no such widget. Tests click there.
    Q_SCRIPTABLE QString PopoverWidgetGeometry(const QString& objectName) const;
    // The texts of the tray icon's context menu while it is shown; empty while it is not.
    Q_SCRIPTABLE QStringList TrayMenuItems() const;
    // Where the shown tray menu's item of that object name (preferencesAction, quitAction) is,
    // as PopoverWidgetGeometry says; empty while the menu is hidden.
    Q_SCRIPTABLE QString TrayMenuItemGeometry(const QString& objectName) const;
    // Whether the Preferences window is shown.
    Q_SCRIPTABLE bool PreferencesVisible() const;
    // Drops the session-bus monitor as the bus would; false when banners come from elsewhere.
    Q_SCRIPTABLE bool DropBannerMonitor();
    // The applications whose banners were seen since the start, in the order first seen.
    Q_SCRIPTABLE QStringList SeenApplications() const;
    // How many clearings of the clipboard after a copy are scheduled and not yet due: a test
    // that checks that one left the clipboard alone waits for none to be left.
    Q_SCRIPTABLE int PendingClipboardClears() const;

private:
    // A connection of its own (Qt's shared one never comes back once the bus went away), with
    // the interface on it.
    bool publishOnNewConnection();

    MireloApp& app_;
    Accessibility& banners_;
    std::unique_ptr<QDBusConnection> bus_;
    unsigned generation_ = 0; // names each connection made
    QTimer busCheck_;
};

} // namespace mirelo
