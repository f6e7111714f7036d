// SPDX-License-Identifier: MIT
#include "app/SessionInstance.h"

#include <gio/gio.h>

#include <utility>

namespace mirelo {
namespace {

constexpr const char* kName = "io.mirelo.Mirelo";
constexpr const char* kPath = "/io/mirelo/Mirelo";
constexpr const char* kInterface = "org.freedesktop.Application";
// Only Activate: the program opens no files and has no actions to offer.
constexpr const char* kIntrospection = R"(<node>
  <interface name="org.freedesktop.Application">
    <method name="Activate"><arg type="a{sv}" name="platform_data" direction="in"/></method>
  </interface>
</node>)";

// RequestName's flag and answers.
constexpr guint32 kDoNotQueue = 4;
constexpr guint32 kPrimaryOwner = 1;
constexpr guint32 kExists = 3;

// The owner may have claimed the name a moment ago and not yet reached its event loop.
constexpr int kActivateTimeoutMs = 5000;
// The owner may end between our two calls: then the name is free again, and we try once more.
constexpr int kAttempts = 3;

struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using ConnectionPtr = std::unique_ptr<GDBusConnection, ObjectUnref>;
struct VariantUnref {
    void operator()(GVariant* variant) const { g_variant_unref(variant); }
};
using VariantPtr = std::unique_ptr<GVariant, VariantUnref>;
struct ErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
using ErrorPtr = std::unique_ptr<GError, ErrorFree>;
struct CharsFree {
    void operator()(gchar* chars) const { g_free(chars); }
};
using CharsPtr = std::unique_ptr<gchar, CharsFree>;
struct NodeInfoUnref {
    void operator()(GDBusNodeInfo* info) const { g_dbus_node_info_unref(info); }
};
using NodeInfoPtr = std::unique_ptr<GDBusNodeInfo, NodeInfoUnref>;

// Takes a GError filled in by a call: the holder frees it on every path.
class ErrorOut {
public:
    GError** out() { return &raw_; }
    ErrorPtr take() { return ErrorPtr(std::exchange(raw_, nullptr)); }
    ~ErrorOut() { take(); }
    ErrorOut() = default;
    ErrorOut(const ErrorOut&) = delete;
    ErrorOut& operator=(const ErrorOut&) = delete;

private:
    GError* raw_ = nullptr;
};

std::string messageOf(const ErrorPtr& error) {
    return error ? error->message : "unknown error";
}

bool ownerLeft(const ErrorPtr& error) {
    const CharsPtr remote(error ? g_dbus_error_get_remote_error(error.get()) : nullptr);
    const std::string name = remote ? remote.get() : "";
    return name == "org.freedesktop.DBus.Error.NameHasNoOwner" ||
           name == "org.freedesktop.DBus.Error.ServiceUnknown";
}

// A connection of its own: the shared one ends the process when the bus goes away.
ConnectionPtr connect(std::string& error) {
    ErrorOut failure;
    const CharsPtr address(
        g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, failure.out()));
    if (!address) {
        error = messageOf(failure.take());
        return nullptr;
    }
    ConnectionPtr connection(g_dbus_connection_new_for_address_sync(
        address.get(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, failure.out()));
    if (!connection) {
        error = messageOf(failure.take());
        return nullptr;
    }
    g_dbus_connection_set_exit_on_close(connection.get(), FALSE);
    return connection;
}

} // namespace

struct SessionInstance::Bus {
    ConnectionPtr connection;
    guint registration = 0;
    std::function<void()> activate;

    Bus() = default;
    Bus(const Bus&) = delete;
    Bus& operator=(const Bus&) = delete;
    ~Bus() {
        if (registration != 0) {
            g_dbus_connection_unregister_object(connection.get(), registration);
        }
        if (connection) {
            g_dbus_connection_close(connection.get(), nullptr, nullptr, nullptr);
        }
    }

    // Exported before the name is claimed, so that whoever sees the name owned finds the object.
    bool exportObject(std::string& error);
};

namespace {

// Runs on the main thread (GLib's default main context). `user_data` is the Bus, which
// unregisters the object before it goes.
void handleCall(GDBusConnection* /*connection*/, const gchar* /*sender*/,
                const gchar* /*objectPath*/, const gchar* /*interface*/, const gchar* method,
                GVariant* /*parameters*/, GDBusMethodInvocation* invocation, gpointer userData) {
    // The bus has checked the method and its argument types against the introspection data;
    // Activate's platform data (startup ids) has no use here and is not read.
    g_dbus_method_invocation_return_value(invocation, nullptr);
    auto* bus = static_cast<SessionInstance::Bus*>(userData);
    if (g_strcmp0(method, "Activate") == 0 && bus->activate) {
        bus->activate();
    }
}

const GDBusInterfaceVTable kVTable = {handleCall, nullptr, nullptr, {}};

} // namespace

bool SessionInstance::Bus::exportObject(std::string& error) {
    ErrorOut failure;
    const NodeInfoPtr node(g_dbus_node_info_new_for_xml(kIntrospection, failure.out()));
    if (!node) {
        error = messageOf(failure.take());
        return false;
    }
    registration = g_dbus_connection_register_object(
        connection.get(), kPath, g_dbus_node_info_lookup_interface(node.get(), kInterface),
        &kVTable, this, nullptr, failure.out());
    if (registration == 0) {
        error = messageOf(failure.take());
        return false;
    }
    return true;
}

SessionInstance::Claim SessionInstance::claim(bool activateOwner) {
    Claim result;
    auto bus = std::make_unique<Bus>();
    bus->connection = connect(result.error);
    if (!bus->connection || !bus->exportObject(result.error)) {
        result.role = Role::NoBus;
        return result;
    }
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        ErrorOut failure;
        const VariantPtr requested(g_dbus_connection_call_sync(
            bus->connection.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus",
            "org.freedesktop.DBus", "RequestName", g_variant_new("(su)", kName, kDoNotQueue),
            G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, failure.out()));
        if (!requested) {
            result.role = Role::NoBus;
            result.error = "the session bus refused the name " + std::string(kName) + ": " +
                           messageOf(failure.take());
            return result;
        }
        guint32 answer = 0;
        g_variant_get(requested.get(), "(u)", &answer);
        if (answer == kPrimaryOwner) {
            result.role = Role::First;
            result.instance.reset(new SessionInstance(std::move(bus)));
            return result;
        }
        if (answer != kExists) {
            result.role = Role::NoAnswer;
            result.error = "unexpected answer " + std::to_string(answer) + " to RequestName";
            return result;
        }
        // Every GDBus connection answers Peer.Ping for any path: the owner is there, and nothing
        // opens.
        const VariantPtr activated(
            activateOwner
                ? g_dbus_connection_call_sync(
                      bus->connection.get(), kName, kPath, kInterface, "Activate",
                      g_variant_new("(@a{sv})",
                                    g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0)),
                      nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, kActivateTimeoutMs, nullptr,
                      failure.out())
                : g_dbus_connection_call_sync(bus->connection.get(), kName, kPath,
                                              "org.freedesktop.DBus.Peer", "Ping", nullptr, nullptr,
                                              G_DBUS_CALL_FLAGS_NO_AUTO_START, kActivateTimeoutMs,
                                              nullptr, failure.out()));
        if (activated) {
            result.role = Role::HandedOver;
            return result;
        }
        const ErrorPtr error = failure.take();
        if (!ownerLeft(error)) {
            result.role = Role::NoAnswer;
            result.error = messageOf(error);
            return result;
        }
    }
    result.role = Role::NoAnswer;
    result.error = "the owner of " + std::string(kName) + " kept changing";
    return result;
}

SessionInstance::SessionInstance(std::unique_ptr<Bus> bus) : bus_(std::move(bus)) {}

SessionInstance::~SessionInstance() = default;

void SessionInstance::onActivate(std::function<void()> activate) {
    bus_->activate = std::move(activate);
}

} // namespace mirelo
