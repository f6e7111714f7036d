// SPDX-License-Identifier: MIT
#include "platform/linux/notify/DBusUserNotifications.h"

#include "platform/linux/desktop/DesktopEntry.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>
#include <QStringList>
#include <QVariantMap>

namespace mirelo {
namespace {

// mirelo.notify: connecting to the session bus again, a server that refused a notification.
// Never a notification's text. Warnings only unless switched on
// (QT_LOGGING_RULES="mirelo.notify=true").
Q_LOGGING_CATEGORY(lcNotify, "mirelo.notify", QtWarningMsg)

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kBusService = QStringLiteral("org.freedesktop.DBus");
const QString kBusPath = QStringLiteral("/org/freedesktop/DBus");

QString toQString(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Calls `method` on the bus daemon and `done` with its reply, on the context's thread.
void askBus(QDBusConnection& bus, QObject* context, const QString& method, const QVariantList& args,
            std::function<void(const QDBusMessage&)> done) {
    auto call = QDBusMessage::createMethodCall(kBusService, kBusPath, kBusService, method);
    call.setArguments(args);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [watcher, done = std::move(done)] {
                         watcher->deleteLater();
                         done(watcher->reply());
                     });
}

} // namespace

DBusUserNotifications::DBusUserNotifications() = default;

DBusUserNotifications::~DBusUserNotifications() {
    if (bus_) {
        QDBusConnection::disconnectFromBus(bus_->name());
    }
}

QDBusConnection& DBusUserNotifications::bus() {
    if (bus_ && bus_->isConnected()) {
        return *bus_;
    }
    if (bus_) {
        qCInfo(lcNotify) << "the session bus connection was lost; connecting again";
        QDBusConnection::disconnectFromBus(bus_->name());
    }
    // Qt's shared session connection never comes back once the bus went away: this one is
    // made again, under a new name (a name in use would hand back the dead one).
    const QString name = QStringLiteral("mirelo-notifications-%1").arg(++generation_);
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    bus_ = std::make_unique<QDBusConnection>(
        address.isEmpty() ? QDBusConnection::connectToBus(QDBusConnection::SessionBus, name)
                          : QDBusConnection::connectToBus(address, name));
    if (bus_->isConnected()) {
        qCInfo(lcNotify) << "connected to the session bus as" << bus_->baseService();
    } else {
        qCInfo(lcNotify) << "no session bus:" << bus_->lastError().message();
    }
    return *bus_;
}

void DBusUserNotifications::setDelegate(std::shared_ptr<NotificationDelegate> delegate) {
    const std::lock_guard lock(delegateMutex_);
    delegate_ = std::move(delegate);
}

void DBusUserNotifications::getAuthorizationStatus(
    std::function<void(AuthorizationStatus)> completion) {
    QMetaObject::invokeMethod(
        &context_,
        [this, completion = std::move(completion)]() mutable {
            queryServer([completion = std::move(completion)](bool present,
                                                             const std::optional<std::string>&) {
                completion(present ? AuthorizationStatus::Authorized : AuthorizationStatus::Denied);
            });
        },
        Qt::QueuedConnection);
}

void DBusUserNotifications::requestAuthorization(
    AuthorizationOptions /*options*/,
    std::function<void(bool granted, std::optional<std::string> error)> completion) {
    QMetaObject::invokeMethod(
        &context_,
        [this, completion = std::move(completion)]() mutable {
            queryServer(std::move(completion));
        },
        Qt::QueuedConnection);
}

void DBusUserNotifications::queryServer(
    std::function<void(bool present, std::optional<std::string> error)> done) {
    if (!bus().isConnected()) {
        done(false, "The session bus is not available.");
        return;
    }
    askBus(bus(), &context_, QStringLiteral("NameHasOwner"), {kService},
           [this, done = std::move(done)](const QDBusMessage& owned) mutable {
               if (owned.type() != QDBusMessage::ReplyMessage) {
                   done(false, owned.errorMessage().toStdString());
                   return;
               }
               if (owned.arguments().value(0).toBool()) {
                   done(true, std::nullopt);
                   return;
               }
               // Not running now, but the bus may start one at the first notification.
               askBus(bus(), &context_, QStringLiteral("ListActivatableNames"), {},
                      [done = std::move(done)](const QDBusMessage& names) {
                          if (names.type() != QDBusMessage::ReplyMessage) {
                              done(false, names.errorMessage().toStdString());
                              return;
                          }
                          const bool activatable =
                              names.arguments().value(0).toStringList().contains(kService);
                          done(activatable, activatable
                                                ? std::nullopt
                                                : std::optional<std::string>(
                                                      "No notification server is running."));
                      });
           });
}

void DBusUserNotifications::add(const NotificationRequest& request) {
    QMetaObject::invokeMethod(
        &context_,
        [this, request] {
            QVariantMap hints;
            if (request.defaultSound) {
                hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
            }
            hints.insert(QStringLiteral("desktop-entry"), toQString(kDesktopId));
            hints.insert(QStringLiteral("transient"), true);
            auto call =
                QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
            call << toQString(kApplicationName) // app_name
                 << 0U                          // replaces_id: never replace an earlier one
                 << toQString(kDesktopId)       // app_icon
                 << toQString(request.title) << toQString(request.body) << QStringList() // actions
                 << hints << -1; // expire_timeout: the server's default
            sendNotify(call, false);
        },
        Qt::QueuedConnection);
}

void DBusUserNotifications::sendNotify(const QDBusMessage& call, bool retried) {
    // Whether the server showed it is not reported; the answer is read only to learn that the
    // connection had gone before Qt noticed, in which case the call is sent once more on a new
    // one. (A call sent with send() would tell the server that no answer is wanted.)
    QDBusConnection& connection = bus();
    auto* watcher = new QDBusPendingCallWatcher(connection.asyncCall(call), &context_);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &context_,
                     [this, watcher, call, retried, name = connection.name()] {
                         watcher->deleteLater();
                         const QDBusError error = watcher->error();
                         if (!error.isValid()) {
                             return;
                         }
                         if (!retried && (error.type() == QDBusError::Disconnected ||
                                          !QDBusConnection(name).isConnected())) {
                             qCInfo(lcNotify)
                                 << "a notification met a lost connection; sending it again";
                             sendNotify(call, true);
                             return;
                         }
                         qCWarning(lcNotify).noquote()
                             << "the notification server did not take a notification:"
                             << error.name();
                     });
}

} // namespace mirelo
