// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Platform.h"
#include "platform/UpdaterController.h"
#include "state/AppState.h"

#include <QObject>
#include <QSystemTrayIcon>

#include <memory>

namespace mirelo {

class Popover;

// The running program: the updater, the state object and the tray icon whose popover shows
// the state. Made once by main, after the platform, and kept until the program ends. Monitoring
// never waits for a tray: where the desktop has none, the popover opens as a small window, once
// at start and again at every later launch.
class MireloApp final : public QObject {
    Q_OBJECT
public:
    // Starts the updater, makes the state object (which starts monitoring when it may) and
    // shows the tray icon; with no tray host, says so on standard error and opens the popover as
    // a window.
    MireloApp(const Platform& platform, UpdaterController& updater);
    ~MireloApp() override;
    MireloApp(const MireloApp&) = delete;
    MireloApp& operator=(const MireloApp&) = delete;

    AppState& state() const { return *state_; }
    Popover& popover() const { return *popover_; }
    QSystemTrayIcon& trayIcon() const { return *trayIcon_; }

    // What a click on the tray icon does: opens the popover, or closes it when it is open.
    void trayActivated(QSystemTrayIcon::ActivationReason reason);
    // What a later launch of the program (or --show) does: opens the popover next to the tray
    // icon, or at the pointer when the tray gives no geometry, or as a window when there is no
    // tray; when it is open already, it stays open.
    void activate();

private:
    UpdaterController& updater_; // kept for the life of the program
    std::shared_ptr<AppState> state_;
    std::unique_ptr<Popover> popover_;
    QSystemTrayIcon* trayIcon_;
};

} // namespace mirelo
