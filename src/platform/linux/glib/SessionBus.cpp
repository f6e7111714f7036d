// SPDX-License-Identifier: MIT
#include "platform/linux/glib/SessionBus.h"

#include <utility>

namespace mirelo::glib {
namespace {

// Authenticates as a client and, as a message-bus connection, says Hello during setup, so the
// connection has a unique name and can own names.
constexpr auto kFlags = static_cast<GDBusConnectionFlags>(
    G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);

CharPtr sessionBusAddress(Error& error) {
    return CharPtr(g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, error.out()));
}

// Turns off exit-on-close on the new connection; a null result passes through unchanged, so a
// failed _sync or _finish call can be wrapped directly.
ConnectionPtr keptOnClose(GDBusConnection* connection) {
    ConnectionPtr held(connection);
    if (held) {
        g_dbus_connection_set_exit_on_close(held.get(), FALSE);
    }
    return held;
}

using OpenDone = std::function<void(ConnectionPtr, const Error& error)>;
using CallDone = std::function<void(VariantPtr reply, const Error& error)>;

// GIO runs these always, also after a cancellation, when the caller may be gone: then `done`
// is only freed.
void connected(GObject* /*source*/, GAsyncResult* result, gpointer data) {
    // Takes back ownership of the callback allocated in openSessionConnectionAsync, so it is freed
    // whether or not it runs.
    const std::unique_ptr<OpenDone> done(static_cast<OpenDone*>(data));
    Error error;
    ConnectionPtr connection =
        keptOnClose(g_dbus_connection_new_for_address_finish(result, error.out()));
    // On cancellation, any connection that came back is closed and released by its holder instead
    // of handed on.
    if (!isCancelled(error.get())) {
        (*done)(std::move(connection), error);
    }
}

void called(GObject* source, GAsyncResult* result, gpointer data) {
    const std::unique_ptr<CallDone> done(static_cast<CallDone*>(data));
    Error error;
    // A reply that is not passed on is unreferenced with its holder.
    VariantPtr reply(g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, error.out()));
    if (!isCancelled(error.get())) {
        (*done)(std::move(reply), error);
    }
}

} // namespace

void ConnectionClose::operator()(GDBusConnection* connection) const {
    // Closing stops the connection for every reference to it; the unref then drops only this
    // holder's reference.
    g_dbus_connection_close(connection, nullptr, nullptr, nullptr);
    g_object_unref(connection);
}

ConnectionPtr openSessionConnection(std::string& error) {
    Error gerror;
    const CharPtr address = sessionBusAddress(gerror);
    if (!address) {
        error = gerror.message();
        return nullptr;
    }
    // gerror.out() clears the address lookup's error first, so only this call's failure is
    // reported.
    ConnectionPtr connection = keptOnClose(g_dbus_connection_new_for_address_sync(
        address.get(), kFlags, nullptr, nullptr, gerror.out()));
    if (!connection) {
        error = gerror.message();
    }
    return connection;
}

void openSessionConnectionAsync(GCancellable* cancellable, OpenDone done) {
    Error error;
    const CharPtr address = sessionBusAddress(error);
    if (!address) {
        // Here `done` runs before this function returns, not later from the main context.
        done(nullptr, error);
        return;
    }
    // `connected` reclaims and frees this heap copy of `done`.
    g_dbus_connection_new_for_address(address.get(), kFlags, nullptr, cancellable, &connected,
                                      new OpenDone(std::move(done)));
}

void callAsync(GDBusConnection* connection, const char* destination, const char* path,
               const char* interface, const char* method, GVariant* parameters,
               const GVariantType* replyType, int timeoutMs, GCancellable* cancellable,
               CallDone done) {
    // `called` reclaims and frees the heap copy of `done`; a floating `parameters` is consumed by
    // the call.
    g_dbus_connection_call(connection, destination, path, interface, method, parameters, replyType,
                           G_DBUS_CALL_FLAGS_NONE, timeoutMs, cancellable, &called,
                           new CallDone(std::move(done)));
}

bool isCancelled(const GError* error) {
    // A null error does not match, so a success never counts as cancelled.
    return g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED) != FALSE;
}

VariantPtr callBus(GDBusConnection* connection, const char* method, GVariant* parameters,
                   int timeoutMs, Error& error) {
    // With no reply type, any reply is accepted; callers check its type themselves.
    return VariantPtr(g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method,
        parameters, nullptr, G_DBUS_CALL_FLAGS_NONE, timeoutMs, nullptr, error.out()));
}

std::string remoteErrorName(const Error& error) {
    // The remote name comes back newly allocated, or null when there is none; CharPtr frees it.
    const CharPtr name(error ? g_dbus_error_get_remote_error(error.get()) : nullptr);
    return name ? name.get() : "";
}

} // namespace mirelo::glib
