// SPDX-License-Identifier: MIT
#include "app/TestHooks.h"

#include "app/MireloApp.h"
#include "app/Popover.h"
#include "app/PreferencesWindow.h"
#include "app/TrayMenu.h"
#include "platform/Accessibility.h"
#include "platform/linux/banner/BannerSourceFactory.h"
#include "watcher/NotificationWatcher.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QWidget>
#include <QtGlobal>

#include <chrono>
#include <variant>
#include <vector>

namespace mirelo {
namespace {

// The well-known name and object path of the test interface, published on a connection of its own.
constexpr auto kService = "io.mirelo.Mirelo.Test";
constexpr auto kPath = "/io/mirelo/Mirelo/Test";
// A dropped bus is noticed within half a second.
constexpr auto kBusCheckInterval = std::chrono::milliseconds(500);

} // namespace

// Only exactly "1" enables the hooks. An unset or empty variable, or any other value, leaves them
// off.
bool TestHooks::requested() {
    return qEnvironmentVariable("MIRELO_TEST_HOOKS") == QLatin1String("1");
}

// The hooks are parented to the app, so they are deleted with it, and the destructor then closes
// the private connection.
TestHooks::TestHooks(MireloApp& app, Accessibility& banners)
    : QObject(&app), app_(app), banners_(banners) {}

// disconnectFromBus closes the named connection that Qt keeps; bus_ only holds a handle to it.
TestHooks::~TestHooks() {
    if (bus_) {
        QDBusConnection::disconnectFromBus(bus_->name());
    }
}

bool TestHooks::publish() {
    // The timer replaces the connection only when it has lost its bus. A connection that is up but
    // refused the registration is not retried.
    connect(&busCheck_, &QTimer::timeout, this, [this] {
        if (!bus_->isConnected()) {
            publishOnNewConnection();
        }
    });
    busCheck_.start(kBusCheckInterval);
    // This runs after the timer has started, so a bus that is missing now is retried, and a false
    // result here does not stop the retries.
    return publishOnNewConnection();
}

bool TestHooks::publishOnNewConnection() {
    // The previous connection is closed before a new one is made, so only one of these names is
    // live at a time.
    if (bus_) {
        QDBusConnection::disconnectFromBus(bus_->name());
    }
    // Each attempt gets a fresh connection name (mirelo-test-hooks-1, then -2). Reusing a name
    // would give back the existing, disconnected connection of that name.
    const QString name = QStringLiteral("mirelo-test-hooks-%1").arg(++generation_);
    // When the variable is empty, Qt's own session-bus lookup decides which bus to connect to.
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    bus_ = std::make_unique<QDBusConnection>(
        address.isEmpty() ? QDBusConnection::connectToBus(QDBusConnection::SessionBus, name)
                          : QDBusConnection::connectToBus(address, name));
    if (!bus_->isConnected()) {
        return false; // no bus (yet): the next look tries again
    }
    // ExportScriptableSlots exports only the Q_SCRIPTABLE slots. The object is registered before
    // the name, so a client that sees the name finds the object.
    if (!bus_->registerObject(QString::fromLatin1(kPath), this,
                              QDBusConnection::ExportScriptableSlots) ||
        !bus_->registerService(QString::fromLatin1(kService))) {
        qWarning("mirelo: could not publish the test hooks: %s",
                 qPrintable(bus_->lastError().message()));
        return false;
    }
    return true;
}

QString TestHooks::Status() const {
    return QString::fromStdString(app_.state().statusMessage());
}

bool TestHooks::IsMonitoring() const {
    return app_.state().isMonitoring();
}

bool TestHooks::HasAccessibilityPermission() const {
    return app_.state().hasAccessibilityPermission();
}

int TestHooks::RecentCodeCount() const {
    return static_cast<int>(app_.state().recentOTPs().size());
}

// Looks for the first running application whose bundle identifier is kNotificationCenterIdentifier
// and counts its windows through the accessibility calls. No such application gives -1, a read
// with no value gives 0, and any other error or a value that is not a list gives -1.
int TestHooks::OpenBannerCount() const {
    for (const RunningApplication& application : banners_.runningApplications()) {
        if (application.bundleIdentifier != kNotificationCenterIdentifier) {
            continue;
        }
        const AXElementRef element =
            banners_.createApplicationElement(application.processIdentifier);
        const AXAttributeRead windows = banners_.copyAttributeValue(element, kAXWindowsAttribute);
        const auto* list = std::get_if<std::vector<AXElementRef>>(&windows.value);
        if (windows.error != kAXErrorSuccess || list == nullptr) {
            return windows.error == kAXErrorNoValue ? 0 : -1;
        }
        return static_cast<int>(list->size());
    }
    return -1;
}

// Returns -1 when the state has no watcher.
qlonglong TestHooks::BannerReadCount() const {
    const NotificationWatcher* watcher = app_.state().watcher();
    return watcher != nullptr ? static_cast<qlonglong>(watcher->readCount()) : -1;
}

bool TestHooks::LaunchAtLoginEnabled() const {
    return app_.state().launchAtLoginEnabled();
}

void TestHooks::ToggleMonitoring() {
    app_.state().toggleMonitoring();
}

void TestHooks::RequestAccessibility() {
    app_.state().requestAccessibility();
}

bool TestHooks::PopoverVisible() const {
    return app_.popover().isVisible();
}

// Skipped while the popover is shown, so the call only ever acts as a click that opens it.
void TestHooks::ShowPopover() {
    if (!app_.popover().isVisible()) {
        app_.trayActivated(QSystemTrayIcon::Trigger);
    }
}

QString TestHooks::PopoverWidgetGeometry(const QString& objectName) const {
    const Popover& popover = app_.popover();
    // findChild searches all descendants and returns the first match. The widget itself must also
    // be visible.
    const auto* widget = popover.findChild<QWidget*>(objectName);
    if (!popover.isVisible() || widget == nullptr || !widget->isVisible()) {
        return {};
    }
    // Mapping the widget's origin gives desktop coordinates; for example, a 24×24 widget at
    // 100,200 yields "100 200 24 24".
    const QPoint topLeft = widget->mapToGlobal(QPoint(0, 0));
    return QStringLiteral("%1 %2 %3 %4")
        .arg(topLeft.x())
        .arg(topLeft.y())
        .arg(widget->width())
        .arg(widget->height());
}

QStringList TestHooks::TrayMenuItems() const {
    QStringList texts;
    // Separators appear as empty strings.
    if (app_.trayMenu().isVisible()) {
        for (const QAction* action : app_.trayMenu().actions()) {
            texts.append(action->text());
        }
    }
    return texts;
}

QString TestHooks::TrayMenuItemGeometry(const QString& objectName) const {
    const TrayMenu& menu = app_.trayMenu();
    // actionGeometry is relative to the menu, which is why its top-left corner is mapped to
    // desktop coordinates below.
    auto* action = menu.findChild<QAction*>(objectName);
    if (!menu.isVisible() || action == nullptr) {
        return {};
    }
    const QRect item = menu.actionGeometry(action);
    const QPoint topLeft = menu.mapToGlobal(item.topLeft());
    return QStringLiteral("%1 %2 %3 %4")
        .arg(topLeft.x())
        .arg(topLeft.y())
        .arg(item.width())
        .arg(item.height());
}

bool TestHooks::PreferencesVisible() const {
    // The window may not exist yet, and a null window counts as not shown.
    return app_.preferencesWindow() != nullptr && app_.preferencesWindow()->isVisible();
}

// Uses the same accessibility object that the banners are read through.
bool TestHooks::DropBannerMonitor() {
    return dropBannerMonitor(banners_);
}

QStringList TestHooks::SeenApplications() const {
    QStringList names;
    // The names keep the order in which seenApplications returns them.
    for (const std::string& name : app_.state().seenApplications()) {
        names.append(QString::fromStdString(name));
    }
    return names;
}

int TestHooks::PendingClipboardClears() const {
    return app_.state().pendingClipboardClears();
}

} // namespace mirelo
