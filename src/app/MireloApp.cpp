// SPDX-License-Identifier: MIT
#include "app/MireloApp.h"

#include "app/AppIcon.h"
#include "app/Popover.h"
#include "app/PopoverPlacement.h"
#include "app/PreferencesWindow.h"
#include "app/StatusNotifierItem.h"
#include "app/TrayMenu.h"
#include "platform/UserText.h"
#include "platform/Uuid.h"

#include <QCoreApplication>
#include <QCursor>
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
    trayMenu_ = std::make_unique<TrayMenu>();
    connect(trayMenu_->preferencesAction(), &QAction::triggered, this, &MireloApp::showPreferences);
    Workspace& workspace = platform.workspace; // outlives the program's objects
    connect(trayMenu_->quitAction(), &QAction::triggered, this,
            [&workspace] { workspace.terminate(); });

    // The icon stays the same whatever the state: it is where the program lives, not a status.
    const QString title = tr("Mirelo");
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected() && StatusNotifierItem::watcherRegistered(bus)) {
        auto* item = new StatusNotifierItem(bus, QCoreApplication::applicationName(), title,
                                            trayIcon(), this);
        item->setMenu(*trayMenu_);
        if (item->publish()) {
            statusNotifierItem_ = item;
            connect(item, &StatusNotifierItem::activated, this, &MireloApp::trayClicked);
            connect(item, &StatusNotifierItem::contextMenuRequested, this,
                    &MireloApp::popUpTrayMenu);
        } else {
            delete item;
        }
    }
    if (statusNotifierItem_ == nullptr) {
        trayIcon_ = new QSystemTrayIcon(trayIcon(), this);
        trayIcon_->setObjectName(QStringLiteral("trayIcon"));
        trayIcon_->setToolTip(title);
        trayIcon_->setContextMenu(trayMenu_.get());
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
         .title = userText("Mirelo", "Mirelo runs without a tray icon"),
         // What to do comes first: a banner may show only the body's first line.
         .body = userText("Mirelo", "Open Mirelo from your applications to see the recent codes. "
                                    "This desktop shows no tray icons; Mirelo keeps copying "
                                    "verification codes."),
         .transient = false});
}

MireloApp::~MireloApp() {
    // Both refer to the tray menu, which goes with the members, before the children.
    delete statusNotifierItem_;
    delete trayIcon_;
}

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
    if (reason != QSystemTrayIcon::Trigger) {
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

void MireloApp::popUpTrayMenu(std::optional<QPoint> position) {
    // A host that does not say where it was clicked is asked from a click under the pointer.
    trayMenu_->popup(position ? fromDisplayPixels(*position, screenScales()) : QCursor::pos());
}

void MireloApp::showPreferences() {
    if (!preferences_) {
        preferences_ = std::make_unique<PreferencesWindow>(state_);
    }
    preferences_->present();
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
