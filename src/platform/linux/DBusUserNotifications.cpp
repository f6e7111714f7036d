/*
 * Talks to the freedesktop notification service over the D-Bus connection held in bus_. Every
 * public call is queued to context_ and answered later on that object's thread.
 * getAuthorizationStatus and requestAuthorization both use queryServer. queryServer first asks the
 * bus daemon whether the service name has an owner and, only if it has none, whether the bus can
 * activate it. Each step passes its answer on through an askBus callback. add builds a Notify call
 * with fixed hints and does not wait for the reply. setDelegate only stores the delegate under a
 * mutex.
 */
#include "platform/linux/DBusUserNotifications.h"

#include "platform/linux/DesktopEntry.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace mirelo {
namespace {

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
    // The bus daemon's interface has the same name as its service, so kBusService is passed as
    // both service and interface.
    auto call = QDBusMessage::createMethodCall(kBusService, kBusPath, kBusService, method);
    call.setArguments(args);
    // The watcher is parented to the context, so a call still pending when the context is
    // destroyed is deleted with it and its callback does not run.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [watcher, done = std::move(done)] {
                         // deleteLater keeps the watcher alive until control returns to the event
                         // loop, so reading its reply on the next line is still valid.
                         watcher->deleteLater();
                         done(watcher->reply());
                     });
}

} // namespace

DBusUserNotifications::DBusUserNotifications()
    : DBusUserNotifications(QDBusConnection::sessionBus()) {}

// Held through unique_ptr, so the header needs only a forward declaration of QDBusConnection.
DBusUserNotifications::DBusUserNotifications(const QDBusConnection& bus)
    : bus_(std::make_unique<QDBusConnection>(bus)) {}

DBusUserNotifications::~DBusUserNotifications() = default;

void DBusUserNotifications::setDelegate(std::shared_ptr<NotificationDelegate> delegate) {
    const std::lock_guard lock(delegateMutex_);
    delegate_ = std::move(delegate);
}

void DBusUserNotifications::getAuthorizationStatus(
    std::function<void(AuthorizationStatus)> completion) {
    // The call is queued even when made on the main thread, so the completion never runs inside
    // getAuthorizationStatus itself.
    QMetaObject::invokeMethod(
        &context_,
        [this, completion = std::move(completion)]() mutable {
            queryServer([completion = std::move(completion)](bool present,
                                                             const std::optional<std::string>&) {
                // The error text is dropped: an absent server and a failed query both map to
                // Denied.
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
            // The options are ignored; granted is the same presence answer that
            // getAuthorizationStatus turns into a status.
            queryServer(std::move(completion));
        },
        Qt::QueuedConnection);
}

void DBusUserNotifications::queryServer(
    std::function<void(bool present, std::optional<std::string> error)> done) {
    if (!bus_->isConnected()) {
        // Without a connection, done runs at once inside the queued call instead of after a bus
        // reply.
        done(false, "The session bus is not available.");
        return;
    }
    askBus(*bus_, &context_, QStringLiteral("NameHasOwner"), {kService},
           [this, done = std::move(done)](const QDBusMessage& owned) mutable {
               // An error reply, such as a timed-out call, counts as no server and passes on the
               // bus's error text.
               if (owned.type() != QDBusMessage::ReplyMessage) {
                   done(false, owned.errorMessage().toStdString());
                   return;
               }
               // A missing or non-boolean first argument converts to false and falls through to
               // the activation check.
               if (owned.arguments().value(0).toBool()) {
                   done(true, std::nullopt);
                   return;
               }
               // Not running now, but the bus may start one at the first notification.
               askBus(*bus_, &context_, QStringLiteral("ListActivatableNames"), {},
                      [done = std::move(done)](const QDBusMessage& names) {
                          if (names.type() != QDBusMessage::ReplyMessage) {
                              done(false, names.errorMessage().toStdString());
                              return;
                          }
                          // For example, if the activatable names are org.freedesktop.DBus and
                          // org.freedesktop.Notifications, activatable is true and done gets
                          // (true, nullopt).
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
            // The sound hint is the only hint that depends on the request.
            if (request.defaultSound) {
                hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
            }
            hints.insert(QStringLiteral("desktop-entry"), toQString(kDesktopId));
            // In the notification spec, transient asks the server to leave the notification out of
            // its persistent history.
            hints.insert(QStringLiteral("transient"), true);
            auto call =
                QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
            // The arguments follow Notify's signature in order (susssasa{sv}i); the 0U and -1
            // literals fix the uint32 and int32 types.
            call << toQString(kApplicationName) // app_name
                 << 0U                          // replaces_id: never replace an earlier one
                 << toQString(kDesktopId)       // app_icon
                 << toQString(request.title) << toQString(request.body) << QStringList() // actions
                 << hints << -1; // expire_timeout: the server's default
            // Nothing waits for the answer: whether the server showed it is not reported. (A call
            // sent with send() would tell the server that no answer is wanted.)
            bus_->asyncCall(call);
        },
        Qt::QueuedConnection);
}

} // namespace mirelo
