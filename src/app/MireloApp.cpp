// SPDX-License-Identifier: MIT
#include "app/MireloApp.h"

#include "app/AppIcon.h"
#include "app/Popover.h"
#include "app/PopoverPlacement.h"
#include "app/StatusNotifierItem.h"
#include "platform/Uuid.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QScreen>

#include <vector>

namespace mirelo {
namespace {

// Set once the user was told that this desktop shows no tray icons.
constexpr auto kNoTrayNoticeShownKey = "noTrayNoticeShown";

// The screens in the program's coordinates, with their scale, to read a host's display pixels.
std::vector<ScreenScale> screenScales() {
    std::vector<ScreenScale> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        screens.push_back({screen->geometry(), screen->devicePixelRatio()});
    }
    return screens;
}

} // namespace

MireloApp::MireloApp(const Platform& platform, UpdaterController& updater, Launch launch)
    : updater_(updater) {
    updater_.startUpdater();
    state_ = AppState::make(platform);
    popover_ = std::make_unique<Popover>(state_, platform.workspace);

    // The icon stays the same whatever the state: it is where the program lives, not a status.
    const QString title = tr("Mirelo");
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected() && StatusNotifierItem::watcherRegistered(bus)) {
        auto* item = new StatusNotifierItem(bus, QCoreApplication::applicationName(), title,
                                            trayIcon(), this);
        if (item->publish()) {
            statusNotifierItem_ = item;
            connect(item, &StatusNotifierItem::activated, this, &MireloApp::trayClicked);
        } else {
            delete item;
        }
    }
    if (statusNotifierItem_ == nullptr) {
        trayIcon_ = new QSystemTrayIcon(trayIcon(), this);
        trayIcon_->setObjectName(QStringLiteral("trayIcon"));
        trayIcon_->setToolTip(title);
        connect(trayIcon_, &QSystemTrayIcon::activated, this, &MireloApp::trayActivated);
        trayIcon_->show();
    }
    if (!trayAvailable()) {
        announceNoTrayOnce(platform);
        if (launch == Launch::AtLogin) {
            qWarning("mirelo: the desktop shows no tray icons; Mirelo monitors without a window "
                     "(start mirelo to open it)");
            return;
        }
        qWarning("mirelo: the desktop shows no tray icons; Mirelo opens as a window instead "
                 "(start mirelo again to open it)");
        popover_->showAsWindow();
    }
}

void MireloApp::announceNoTrayOnce(const Platform& platform) {
    // A launch at login opens nothing: without this the user would not know where Mirelo went.
    // Said once for good, not at every login.
    if (platform.preferences.boolForKey(kNoTrayNoticeShownKey)) {
        return;
    }
    platform.preferences.setAutomaticBool(kNoTrayNoticeShownKey, true);
    platform.notifications.add(
        {.identifier = Uuid::random().toString(),
         .title = tr("Mirelo runs without a tray icon").toStdString(),
         // What to do comes first: a banner may show only the body's first line.
         .body = tr("Open Mirelo from your applications to see the recent codes. This desktop "
                    "shows no tray icons; Mirelo keeps copying verification codes.")
                     .toStdString(),
         .transient = false});
}

MireloApp::~MireloApp() = default;

bool MireloApp::trayAvailable() const {
    if (statusNotifierItem_ != nullptr) {
        return StatusNotifierItem::watcherRegistered(QDBusConnection::sessionBus());
    }
    return QSystemTrayIcon::isSystemTrayAvailable();
}

std::optional<QRect> MireloApp::trayIconGeometry() const {
    if (trayIcon_ == nullptr || trayIcon_->geometry().isEmpty()) {
        return std::nullopt;
    }
    return trayIcon_->geometry();
}

void MireloApp::trayActivated(QSystemTrayIcon::ActivationReason reason) {
    if (reason != QSystemTrayIcon::Trigger && reason != QSystemTrayIcon::Context) {
        return;
    }
    trayClicked(std::nullopt);
}

void MireloApp::trayClicked(std::optional<QPoint> position) {
    if (popover_->isVisible()) {
        popover_->close();
        return;
    }
    // A click on the icon while the popover is open first closes the popover; that same click
    // must not open it again.
    if (popover_->justClosedByIconClick()) {
        return;
    }
    if (position) {
        lastClick_ = fromDisplayPixels(*position, screenScales());
    }
    popover_->popUp(trayIconGeometry(), lastClick_);
}

void MireloApp::activate() {
    // A tray host may have come or gone since the start.
    if (!trayAvailable()) {
        popover_->showAsWindow();
        return;
    }
    if (popover_->isVisible()) {
        popover_->raise();
        popover_->activateWindow();
        return;
    }
    popover_->popUp(trayIconGeometry(), lastClick_);
}

} // namespace mirelo
