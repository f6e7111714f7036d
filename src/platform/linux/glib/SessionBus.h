// SPDX-License-Identifier: MIT
#pragma once

#include "platform/linux/glib/GLibPtr.h"

#include <gio/gio.h>

#include <functional>
#include <memory>
#include <string>

namespace mirelo::glib {

// Closes a connection and releases it.
struct ConnectionClose {
    void operator()(GDBusConnection* connection) const;
};
using ConnectionPtr = std::unique_ptr<GDBusConnection, ConnectionClose>;

// A new connection to the session bus (at the address DBUS_SESSION_BUS_ADDRESS names now), of
// its own: GLib's shared one ends the process when the bus goes away, this one only closes.
// Null on failure, with `error` set. Blocks while it connects.
ConnectionPtr openSessionConnection(std::string& error);

// The same without blocking: `done` runs later on the caller's thread-default main context (at
// once when no address is known) with the connection, or with null and the error; never once
// `cancellable` was cancelled, so that a caller can cancel and go.
void openSessionConnectionAsync(GCancellable* cancellable,
                                std::function<void(ConnectionPtr, const Error& error)> done);

// A method call that does not block: `done` runs later on the caller's thread-default main context
// with the reply, or with null and the error; never once `cancellable` was cancelled. Waits at
// most `timeoutMs` (-1: the default of 25 s); `replyType` null accepts any reply.
void callAsync(GDBusConnection* connection, const char* destination, const char* path,
               const char* interface, const char* method, GVariant* parameters,
               const GVariantType* replyType, int timeoutMs, GCancellable* cancellable,
               std::function<void(VariantPtr reply, const Error& error)> done);

// Whether a GError says the operation was cancelled.
bool isCancelled(const GError* error);

// Calls `method` of the bus itself (org.freedesktop.DBus), waiting at most `timeoutMs` (-1: the
// default of 25 s); the reply, or null with `error` set.
VariantPtr callBus(GDBusConnection* connection, const char* method, GVariant* parameters,
                   int timeoutMs, Error& error);

// The name of the D-Bus error in a failed call's GError ("org.freedesktop.DBus.Error.…"), empty
// when it is not one that came from the bus or a peer.
std::string remoteErrorName(const Error& error);

} // namespace mirelo::glib
