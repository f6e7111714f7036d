// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Platform.h"
#include "platform/UpdaterController.h"
#include "state/AppState.h"

#include <QObject>
#include <QPoint>
#include <QSystemTrayIcon>

#include <memory>
#include <optional>

namespace mirelo {

class Popover;
class PreferencesWindow;
class StatusNotifierItem;
class TrayMenu;

// The running program: the updater, the state object and the tray icon whose popover shows
// the state. Made once by main, after the platform, and kept until the program ends. Monitoring
// never waits for a tray: where the desktop has none, the popover opens as a small window at a
// start by the user (not at login) and again at every later launch, and the first start without
// a tray says so in a notification, once for good.
//
// The tray icon's context menu (right click) offers the Preferences window and quitting.
//
// The tray icon is a StatusNotifierItem of the program's own where a host's watcher runs (its
// clicks say where they were), else Qt's, which docks in an XEmbed tray and tells the icon's
// geometry.
class MireloApp final : public QObject {
    Q_OBJECT
public:
    // How the program was started.
    enum class Launch {
        ByUser,  // from the app grid, a terminal...: with no tray, the popover opens as a window
        AtLogin, // by the autostart entry: nothing opens
    };

    // Starts the updater, makes the state object (which starts monitoring when it may) and
    // shows the tray icon; with no tray host, says so on standard error (and the first time
    // ever in a notification) and, launched by the user, opens the popover as a window.
    MireloApp(const Platform& platform, UpdaterController& updater, Launch launch);
    ~MireloApp() override;
    MireloApp(const MireloApp&) = delete;
    MireloApp& operator=(const MireloApp&) = delete;

    AppState& state() const { return *state_; }
    Popover& popover() const { return *popover_; }
    TrayMenu& trayMenu() const { return *trayMenu_; }
    // The Preferences window, once it was opened.
    PreferencesWindow* preferencesWindow() const { return preferences_.get(); }

    // What a click on the tray icon does: opens the popover, or closes it when it is open. A
    // right click (Context) is Qt's to answer with the context menu.
    void trayActivated(QSystemTrayIcon::ActivationReason reason);
    // The same for a click a StatusNotifierItem host reports, `position` where it says the click
    // was (in the display's pixels), if it says.
    void trayClicked(std::optional<QPoint> position);
    // What a later launch of the program (or --show) does: opens the popover next to the tray
    // icon, or where the icon was last clicked when the tray gives no geometry, or as a window
    // when there is no tray; when it is open already, it stays open.
    void activate();
    // Opens the one Preferences window (the tray menu, --preferences, the desktop entry's
    // action), or brings it to the front when it is open.
    void showPreferences();

private:
    void popUpTrayMenu(std::optional<QPoint> position);
    bool trayAvailable() const;
    void announceNoTrayOnce(const Platform& platform);
    std::optional<QRect> trayIconGeometry() const;

    UpdaterController& updater_; // kept for the life of the program
    std::shared_ptr<AppState> state_;
    std::unique_ptr<Popover> popover_;
    std::unique_ptr<TrayMenu> trayMenu_;
    std::unique_ptr<PreferencesWindow> preferences_;
    // One of the two: the program's own item, or Qt's icon.
    StatusNotifierItem* statusNotifierItem_ = nullptr;
    QSystemTrayIcon* trayIcon_ = nullptr;
    // Where a host last said the icon was clicked, in global coordinates: where the icon is.
    std::optional<QPoint> lastClick_;
};

} // namespace mirelo
