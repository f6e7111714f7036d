// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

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
    // Puts the interface on the session bus; false (with a warning) when the bus refuses.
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
    // Opens the popover as a click on the tray icon does.
    Q_SCRIPTABLE void ShowPopover();
    // Drops the session-bus monitor as the bus would; false when banners come from elsewhere.
    Q_SCRIPTABLE bool DropBannerMonitor();

private:
    MireloApp& app_;
    Accessibility& banners_;
};

} // namespace mirelo
