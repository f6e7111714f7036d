#include "platform/linux/BannerBus.h"

namespace mirelo::banner {
namespace {

std::string takeMessage(GError* error) {
    std::string message = error != nullptr ? error->message : "unknown error";
    g_clear_error(&error);
    return message;
}

} // namespace

GDBusConnection* openSessionConnection(std::string& error) {
    GError* gerror = nullptr;
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &gerror);
    if (address == nullptr) {
        error = takeMessage(gerror);
        return nullptr;
    }
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &gerror);
    g_free(address);
    if (connection == nullptr) {
        error = takeMessage(gerror);
        return nullptr;
    }
    g_dbus_connection_set_exit_on_close(connection, FALSE);
    return connection;
}

void closeConnection(GDBusConnection*& connection) {
    if (connection != nullptr) {
        g_dbus_connection_close(connection, nullptr, nullptr, nullptr);
        g_object_unref(connection);
        connection = nullptr;
    }
}

OwnerLookup lookUpOwnerPid(GDBusConnection* connection, const char* name, int timeoutMs) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "GetConnectionUnixProcessID", g_variant_new("(s)", name), nullptr, G_DBUS_CALL_FLAGS_NONE,
        timeoutMs, nullptr, &error);
    OwnerLookup result;
    if (reply != nullptr) {
        if (g_strcmp0(g_variant_get_type_string(reply), "(u)") == 0) {
            std::uint32_t pid = 0;
            g_variant_get(reply, "(u)", &pid);
            result = {true, static_cast<int>(pid)};
        }
        g_variant_unref(reply);
        return result;
    }
    gchar* remote = g_dbus_error_get_remote_error(error);
    result.answered = g_strcmp0(remote, "org.freedesktop.DBus.Error.NameHasNoOwner") == 0;
    g_free(remote);
    g_clear_error(&error);
    return result;
}

} // namespace mirelo::banner
