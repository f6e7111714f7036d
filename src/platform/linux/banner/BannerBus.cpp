// SPDX-License-Identifier: MIT
#include "platform/linux/banner/BannerBus.h"

#include "platform/linux/banner/GLibPtr.h"

namespace mirelo::banner {
namespace {

// Calls `method` of the bus itself with `parameters`; null on failure, with `error` set.
glib::VariantPtr callBus(GDBusConnection* connection, const char* method, GVariant* parameters,
                         int timeoutMs, glib::Error& error) {
    return glib::VariantPtr(g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method,
        parameters, nullptr, G_DBUS_CALL_FLAGS_NONE, timeoutMs, nullptr, error.out()));
}

bool isNoOwnerError(const glib::Error& error) {
    const glib::CharPtr remote(g_dbus_error_get_remote_error(error.get()));
    return g_strcmp0(remote.get(), "org.freedesktop.DBus.Error.NameHasNoOwner") == 0;
}

} // namespace

void ConnectionClose::operator()(GDBusConnection* connection) const {
    g_dbus_connection_close(connection, nullptr, nullptr, nullptr);
    g_object_unref(connection);
}

ConnectionPtr openSessionConnection(std::string& error) {
    glib::Error gerror;
    const glib::CharPtr address(
        g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, gerror.out()));
    if (!address) {
        error = gerror.message();
        return nullptr;
    }
    ConnectionPtr connection(g_dbus_connection_new_for_address_sync(
        address.get(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, gerror.out()));
    if (!connection) {
        error = gerror.message();
        return nullptr;
    }
    g_dbus_connection_set_exit_on_close(connection.get(), FALSE);
    return connection;
}

OwnerLookup lookUpOwnerPid(GDBusConnection* connection, const char* name, int timeoutMs) {
    glib::Error error;
    const glib::VariantPtr reply = callBus(connection, "GetConnectionUnixProcessID",
                                           g_variant_new("(s)", name), timeoutMs, error);
    if (!reply) {
        return {isNoOwnerError(error), std::nullopt};
    }
    if (g_strcmp0(g_variant_get_type_string(reply.get()), "(u)") != 0) {
        return {};
    }
    std::uint32_t pid = 0;
    g_variant_get(reply.get(), "(u)", &pid);
    return {true, static_cast<int>(pid)};
}

std::optional<std::string> lookUpNameOwner(GDBusConnection* connection, const char* name,
                                           int timeoutMs) {
    glib::Error error;
    const glib::VariantPtr reply =
        callBus(connection, "GetNameOwner", g_variant_new("(s)", name), timeoutMs, error);
    if (!reply || g_strcmp0(g_variant_get_type_string(reply.get()), "(s)") != 0) {
        return std::nullopt;
    }
    const char* owner = nullptr;
    g_variant_get(reply.get(), "(&s)", &owner);
    return std::string(owner);
}

} // namespace mirelo::banner
