// SPDX-License-Identifier: MIT
#include "platform/linux/notify/DBusUserNotifications.h"

#include "platform/UserText.h"
#include "platform/linux/desktop/DesktopEntry.h"
#include "platform/linux/glib/SessionBus.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <utility>

namespace mirelo {
namespace {

// mirelo.notify: connecting to the session bus again, a server that refused a notification.
// Never a notification's text. Warnings only unless switched on
// (QT_LOGGING_RULES="mirelo.notify=true").
Q_LOGGING_CATEGORY(lcNotify, "mirelo.notify", QtWarningMsg)

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kBusService = "org.freedesktop.DBus";
constexpr const char* kBusPath = "/org/freedesktop/DBus";

// A string for the bus, which takes UTF-8 only.
std::string validUtf8(std::string_view text) {
    const glib::CharPtr valid(g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())));
    return valid.get();
}

// What a failed call says, as a user may read it (without GDBus's prefix of the error's name).
std::string messageOf(const glib::Error& error) {
    if (error) {
        g_dbus_error_strip_remote_error(error.get());
    }
    return error.message();
}

// A text of the core (English) in the user's language.
std::string translated(const std::string& text) {
    return QCoreApplication::translate(kUserTextContext, text.c_str()).toStdString();
}

// Notify's arguments for `request`, its texts in the user's language.
GVariant* notifyParameters(const NotificationRequest& request) {
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    if (request.defaultSound) {
        g_variant_builder_add(&hints, "{sv}", "sound-name",
                              g_variant_new_string("message-new-instant"));
    }
    const std::string desktopId(kDesktopId);
    g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string(desktopId.c_str()));
    if (request.transient) {
        g_variant_builder_add(&hints, "{sv}", "transient", g_variant_new_boolean(TRUE));
    }
    const std::string applicationName(kApplicationName);
    const std::string title = validUtf8(translated(request.title));
    const std::string body = validUtf8(translated(request.body));
    return g_variant_new("(susss@asa{sv}i)",
                         applicationName.c_str(), // app_name
                         0U,                      // replaces_id: never replace an earlier one
                         desktopId.c_str(),       // app_icon
                         title.c_str(), body.c_str(), g_variant_new_strv(nullptr, 0), // actions
                         &hints, -1); // expire_timeout: the server's default
}

} // namespace

// Main thread only. Replies are handled through GLib's default main context; the cancellable is
// cancelled when this goes, and then no reply's callback runs.
struct DBusUserNotifications::Bus {
    glib::ConnectionPtr connection;
    glib::ObjectPtr<GCancellable> cancellable{g_cancellable_new()};

    Bus() = default;
    Bus(const Bus&) = delete;
    Bus& operator=(const Bus&) = delete;
    ~Bus() { g_cancellable_cancel(cancellable.get()); }

    // The connection, connected again first when the bus was lost; null without a bus.
    GDBusConnection* get() {
        if (connection && g_dbus_connection_is_closed(connection.get()) == FALSE) {
            return connection.get();
        }
        if (connection) {
            qCInfo(lcNotify) << "the session bus connection was lost; connecting again";
        }
        std::string error;
        connection = glib::openSessionConnection(error);
        if (connection) {
            qCInfo(lcNotify) << "connected to the session bus as"
                             << g_dbus_connection_get_unique_name(connection.get());
        } else {
            qCInfo(lcNotify) << "no session bus:" << error.c_str();
        }
        return connection.get();
    }
    // Whether `used` (only compared: it may be gone) is no longer the connection, or is closed.
    bool lost(const GDBusConnection* used) const {
        return !connection || used != connection.get() ||
               g_dbus_connection_is_closed(connection.get()) != FALSE;
    }
};

DBusUserNotifications::DBusUserNotifications() : bus_(std::make_unique<Bus>()) {}

DBusUserNotifications::~DBusUserNotifications() = default;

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
    GDBusConnection* connection = bus_->get();
    if (connection == nullptr) {
        done(false, "The session bus is not available.");
        return;
    }
    glib::callAsync(
        connection, kBusService, kBusPath, kBusService, "NameHasOwner",
        g_variant_new("(s)", kService), G_VARIANT_TYPE("(b)"), -1, bus_->cancellable.get(),
        [this, done = std::move(done)](glib::VariantPtr owned, const glib::Error& error) {
            if (!owned) {
                done(false, messageOf(error));
                return;
            }
            gboolean present = FALSE;
            g_variant_get(owned.get(), "(b)", &present);
            if (present != FALSE) {
                done(true, std::nullopt);
                return;
            }
            // Not running now, but the bus may start one at the first notification.
            GDBusConnection* again = bus_->get();
            if (again == nullptr) {
                done(false, "The session bus is not available.");
                return;
            }
            glib::callAsync(
                again, kBusService, kBusPath, kBusService, "ListActivatableNames", nullptr,
                G_VARIANT_TYPE("(as)"), -1, bus_->cancellable.get(),
                [done](glib::VariantPtr names, const glib::Error& listError) {
                    if (!names) {
                        done(false, messageOf(listError));
                        return;
                    }
                    const glib::VariantPtr list(g_variant_get_child_value(names.get(), 0));
                    bool activatable = false;
                    for (gsize i = 0; i < g_variant_n_children(list.get()) && !activatable; ++i) {
                        const char* name = nullptr;
                        g_variant_get_child(list.get(), i, "&s", &name);
                        activatable = g_strcmp0(name, kService) == 0;
                    }
                    done(activatable, activatable ? std::nullopt
                                                  : std::optional<std::string>(
                                                        "No notification server is running."));
                });
        });
}

void DBusUserNotifications::add(const NotificationRequest& request) {
    QMetaObject::invokeMethod(
        &context_, [this, request] { sendNotify(request, false); }, Qt::QueuedConnection);
}

void DBusUserNotifications::sendNotify(const NotificationRequest& request, bool retried) {
    // Whether the server showed it is not reported; the answer is read only to learn that the
    // connection had gone before GDBus noticed, in which case the call is sent once more on a
    // new one. (A call sent without waiting for the answer would tell the server that none is
    // wanted.)
    GDBusConnection* connection = bus_->get();
    if (connection == nullptr) {
        qCWarning(lcNotify) << "the notification server did not take a notification: no bus";
        return;
    }
    glib::callAsync(
        connection, kService, kPath, kService, "Notify", notifyParameters(request), nullptr, -1,
        bus_->cancellable.get(),
        [this, request, retried, connection](glib::VariantPtr reply, const glib::Error& error) {
            if (reply) {
                return;
            }
            const bool closed = g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CLOSED);
            if (!retried && (closed || bus_->lost(connection))) {
                qCInfo(lcNotify) << "a notification met a lost connection ("
                                 << error.message().c_str() << "); sending it again";
                sendNotify(request, true);
                return;
            }
            const std::string name = glib::remoteErrorName(error);
            qCWarning(lcNotify).noquote() << "the notification server did not take a notification:"
                                          << (name.empty() ? error.message() : name).c_str();
        });
}

} // namespace mirelo
