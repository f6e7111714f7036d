// SPDX-License-Identifier: MIT
#include "app/MireloApp.h"

#include "app/AppIcon.h"
#include "app/Popover.h"

#include <optional>

namespace mirelo {

MireloApp::MireloApp(const Platform& platform, UpdaterController& updater) : updater_(updater) {
    updater_.startUpdater();
    state_ = AppState::make(platform);
    popover_ = std::make_unique<Popover>(state_, platform.workspace);

    // The icon stays the same whatever the state: it is where the program lives, not a status.
    trayIcon_ = new QSystemTrayIcon(this);
    showTrayIcon(*trayIcon_);
    trayIcon_->setObjectName(QStringLiteral("trayIcon"));
    trayIcon_->setToolTip(tr("Mirelo"));
    connect(trayIcon_, &QSystemTrayIcon::activated, this, &MireloApp::trayActivated);
    trayIcon_->show();
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        qWarning("mirelo: the desktop shows no tray icons; Mirelo opens as a window instead "
                 "(start mirelo again to open it)");
        popover_->showAsWindow();
    }
}

MireloApp::~MireloApp() = default;

void MireloApp::trayActivated(QSystemTrayIcon::ActivationReason reason) {
    if (reason != QSystemTrayIcon::Trigger && reason != QSystemTrayIcon::Context) {
        return;
    }
    if (popover_->isVisible()) {
        popover_->close();
        return;
    }
    // A click on the icon while the popover is open first closes the popover; that same click
    // must not open it again.
    if (popover_->justClosedByIconClick()) {
        return;
    }
    const QRect icon = trayIcon_->geometry();
    popover_->popUp(icon.isEmpty() ? std::nullopt : std::optional<QRect>(icon));
}

void MireloApp::activate() {
    // A tray host may have come or gone since the start.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        popover_->showAsWindow();
        return;
    }
    if (popover_->isVisible()) {
        popover_->raise();
        popover_->activateWindow();
        return;
    }
    const QRect icon = trayIcon_->geometry();
    popover_->popUp(icon.isEmpty() ? std::nullopt : std::optional<QRect>(icon));
}

} // namespace mirelo
