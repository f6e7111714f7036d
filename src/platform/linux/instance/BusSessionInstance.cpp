// SPDX-License-Identifier: MIT
#include "platform/linux/instance/BusSessionInstance.h"

#include "platform/linux/desktop/DesktopEntry.h"
#include "platform/linux/glib/SessionBus.h"

#include <QLoggingCategory>

#include <gio/gio.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

namespace mirelo {
namespace {

// mirelo.instance: losing the session bus and claiming the name again. Warnings only unless
// switched on (QT_LOGGING_RULES="mirelo.instance=true").
Q_LOGGING_CATEGORY(lcInstance, "mirelo.instance", QtWarningMsg)

// Desktops activate an application by its desktop id: the name it owns on the session bus is
// that id, and the object path is the id with its dots as slashes (and dashes as underscores).
const std::string kName(kDesktopId);
const std::string kPath = [] {
    std::string path = "/" + kName;
    std::replace(path.begin(), path.end(), '.', '/');
    std::replace(path.begin(), path.end(), '-', '_');
    return path;
}();
constexpr const char* kInterface = "org.freedesktop.Application";
// Activate and ActivateAction: the program opens no files (Open is left out).
constexpr const char* kIntrospection = R"(<node>
  <interface name="org.freedesktop.Application">
    <method name="Activate"><arg type="a{sv}" name="platform_data" direction="in"/></method>
    <method name="ActivateAction">
      <arg type="s" name="action_name" direction="in"/>
      <arg type="av" name="parameter" direction="in"/>
      <arg type="a{sv}" name="platform_data" direction="in"/>
    </method>
  </interface>
</node>)";
// The actions the program offers, by the names its desktop entry gives them.
const std::string kActions[] = {std::string(kPreferencesAction)};

// RequestName's flag and answers.
constexpr guint32 kDoNotQueue = 4;
constexpr guint32 kPrimaryOwner = 1;
constexpr guint32 kExists = 3;
constexpr guint32 kAlreadyOwner = 4;

// The owner may have claimed the name a moment ago and not yet reached its event loop.
constexpr int kActivateTimeoutMs = 5000;
// The owner may end between our two calls: then the name is free again, and we try once more.
constexpr int kAttempts = 3;
// After the bus went away: the wait before the first try to connect again, doubled after each
// failed try up to the longest.
constexpr guint kFirstRetryMs = 100;
constexpr guint kLongestRetryMs = 2000;

bool ownerLeft(const glib::Error& error) {
    const std::string name = glib::remoteErrorName(error);
    return name == "org.freedesktop.DBus.Error.NameHasNoOwner" ||
           name == "org.freedesktop.DBus.Error.ServiceUnknown";
}

} // namespace

// Who holds what: the instance owns the Bus, and the Bus its connection. Every GLib callback
// refers to the Bus and runs on the main thread: the exported object and the "closed" handler
// are removed, the retry timer is removed and the pending calls are cancelled (their callbacks
// then never run) before the Bus goes.
struct BusSessionInstance::Bus {
    glib::ConnectionPtr connection; // the owner's; or, while reconnecting, the one asking
    guint registration = 0;
    gulong closedHandler = 0;
    glib::ObjectPtr<GCancellable> cancellable{g_cancellable_new()};
    guint retrySource = 0;
    guint retryMs = kFirstRetryMs;
    bool superseded = false;
    std::function<void()> activate;
    std::function<void(const std::string&)> activateAction;
    std::function<void()> onSuperseded;

    Bus() = default;
    Bus(const Bus&) = delete;
    Bus& operator=(const Bus&) = delete;
    ~Bus() {
        g_cancellable_cancel(cancellable.get());
        if (retrySource != 0) {
            g_source_remove(retrySource);
        }
        release();
    }

    // Exported before the name is claimed, so that whoever sees the name owned finds the object.
    bool exportObject(std::string& error);
    // Drops the connection with what was attached to it.
    void release();
    // Notices when the bus goes away from under the owner's connection.
    void watch();
    void lost();
    void scheduleRetry();
    void reconnect();
    void connected(glib::ConnectionPtr newConnection, const glib::Error& error);
    void answered(GVariant* reply, const glib::Error& error);
};

namespace {

// Runs on the main thread (GLib's default main context). `user_data` is the Bus, which
// unregisters the object before it goes.
void handleCall(GDBusConnection* /*connection*/, const gchar* /*sender*/,
                const gchar* /*objectPath*/, const gchar* /*interface*/, const gchar* method,
                GVariant* parameters, GDBusMethodInvocation* invocation, gpointer userData) {
    // The bus has checked the method and its argument types against the introspection data;
    // the platform data (startup ids) and an action's parameters have no use here and are not
    // read.
    auto* bus = static_cast<BusSessionInstance::Bus*>(userData);
    if (g_strcmp0(method, "ActivateAction") == 0) {
        const gchar* name = nullptr;
        g_variant_get_child(parameters, 0, "&s", &name);
        const std::string action(name != nullptr ? name : "");
        if (std::ranges::find(kActions, action) == std::end(kActions)) {
            g_dbus_method_invocation_return_dbus_error(
                invocation, "org.freedesktop.DBus.Error.InvalidArgs", "no such action");
            return;
        }
        g_dbus_method_invocation_return_value(invocation, nullptr);
        if (bus->activateAction) {
            bus->activateAction(action);
        }
        return;
    }
    g_dbus_method_invocation_return_value(invocation, nullptr);
    if (g_strcmp0(method, "Activate") == 0 && bus->activate) {
        bus->activate();
    }
}

const GDBusInterfaceVTable kVTable = {handleCall, nullptr, nullptr, {}};

void connectionClosed(GDBusConnection* /*connection*/, gboolean /*remotePeerVanished*/,
                      GError* /*error*/, gpointer userData) {
    static_cast<BusSessionInstance::Bus*>(userData)->lost();
}

gboolean retryNow(gpointer userData) {
    auto* bus = static_cast<BusSessionInstance::Bus*>(userData);
    bus->retrySource = 0;
    bus->reconnect();
    return G_SOURCE_REMOVE;
}

} // namespace

bool BusSessionInstance::Bus::exportObject(std::string& error) {
    glib::Error failure;
    const glib::NodeInfoPtr node(g_dbus_node_info_new_for_xml(kIntrospection, failure.out()));
    if (!node) {
        error = failure.message();
        return false;
    }
    registration = g_dbus_connection_register_object(
        connection.get(), kPath.c_str(), g_dbus_node_info_lookup_interface(node.get(), kInterface),
        &kVTable, this, nullptr, failure.out());
    if (registration == 0) {
        error = failure.message();
        return false;
    }
    return true;
}

void BusSessionInstance::Bus::release() {
    if (!connection) {
        return;
    }
    if (closedHandler != 0) {
        g_signal_handler_disconnect(connection.get(), closedHandler);
        closedHandler = 0;
    }
    if (registration != 0) {
        g_dbus_connection_unregister_object(connection.get(), registration);
        registration = 0;
    }
    connection.reset();
}

void BusSessionInstance::Bus::watch() {
    closedHandler = g_signal_connect(connection.get(), "closed",
                                     reinterpret_cast<GCallback>(&connectionClosed), this);
    if (g_dbus_connection_is_closed(connection.get()) != FALSE) {
        lost(); // closed before the handler was there
    }
}

void BusSessionInstance::Bus::lost() {
    qCInfo(lcInstance, "the session bus went away; asking for %s again once it is back",
           kName.c_str());
    release();
    retryMs = kFirstRetryMs;
    scheduleRetry();
}

void BusSessionInstance::Bus::scheduleRetry() {
    if (retrySource == 0) {
        retrySource = g_timeout_add(retryMs, &retryNow, this);
        retryMs = std::min(retryMs * 2, kLongestRetryMs);
    }
}

void BusSessionInstance::Bus::reconnect() {
    glib::openSessionConnectionAsync(
        cancellable.get(), [this](glib::ConnectionPtr newConnection, const glib::Error& error) {
            connected(std::move(newConnection), error);
        });
}

void BusSessionInstance::Bus::connected(glib::ConnectionPtr newConnection,
                                        const glib::Error& error) {
    if (!newConnection) {
        qCDebug(lcInstance, "the session bus is not back yet: %s", error.message().c_str());
        scheduleRetry();
        return;
    }
    connection = std::move(newConnection);
    std::string failure;
    if (!exportObject(failure)) {
        qCWarning(lcInstance, "could not offer activation on the session bus again: %s",
                  failure.c_str());
        release();
        scheduleRetry();
        return;
    }
    glib::callAsync(connection.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus",
                    "org.freedesktop.DBus", "RequestName",
                    g_variant_new("(su)", kName.c_str(), kDoNotQueue), G_VARIANT_TYPE("(u)"), -1,
                    cancellable.get(), [this](glib::VariantPtr reply, const glib::Error& refused) {
                        answered(reply.get(), refused);
                    });
}

void BusSessionInstance::Bus::answered(GVariant* reply, const glib::Error& error) {
    if (reply == nullptr) {
        // The bus went away again, or refused: the next try gets a new connection.
        qCInfo(lcInstance, "the session bus did not give %s: %s", kName.c_str(),
               error.message().c_str());
        release();
        scheduleRetry();
        return;
    }
    guint32 answer = 0;
    g_variant_get(reply, "(u)", &answer);
    if (answer == kPrimaryOwner || answer == kAlreadyOwner) {
        qCInfo(lcInstance, "owning %s again", kName.c_str());
        retryMs = kFirstRetryMs;
        watch();
        return;
    }
    // Another process got the name while this one could not ask for it: that one is the
    // session's Mirelo now, and this one steps aside, whichever started first.
    qCWarning(lcInstance,
              "another Mirelo took over this session while the session bus was away (it owns "
              "%s now, answer %u); this one stops",
              kName.c_str(), answer);
    release();
    superseded = true;
    if (onSuperseded) {
        onSuperseded();
    }
}

namespace {

// The call that hands a launch over to the owner of the name, as `handover` says.
glib::VariantPtr handOver(GDBusConnection* connection, BusSessionInstance::Handover handover,
                          glib::Error& failure) {
    const auto call = [&](const char* interface, const char* method, GVariant* parameters) {
        return glib::VariantPtr(g_dbus_connection_call_sync(
            connection, kName.c_str(), kPath.c_str(), interface, method, parameters, nullptr,
            G_DBUS_CALL_FLAGS_NO_AUTO_START, kActivateTimeoutMs, nullptr, failure.out()));
    };
    const auto noPlatformData = [] {
        return g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0);
    };
    switch (handover) {
    case BusSessionInstance::Handover::Check:
        // Every GDBus connection answers Peer.Ping for any path: the owner is there, and nothing
        // opens.
        return call("org.freedesktop.DBus.Peer", "Ping", nullptr);
    case BusSessionInstance::Handover::Activate:
        return call(kInterface, "Activate", g_variant_new("(@a{sv})", noPlatformData()));
    case BusSessionInstance::Handover::Preferences:
        return call(kInterface, "ActivateAction",
                    g_variant_new("(s@av@a{sv})", std::string(kPreferencesAction).c_str(),
                                  g_variant_new_array(G_VARIANT_TYPE_VARIANT, nullptr, 0),
                                  noPlatformData()));
    }
    return nullptr;
}

} // namespace

SessionClaim BusSessionInstance::claim(Handover handover) {
    SessionClaim result;
    auto bus = std::make_unique<Bus>();
    bus->connection = glib::openSessionConnection(result.error);
    if (!bus->connection || !bus->exportObject(result.error)) {
        result.role = SessionClaim::Role::NoBus;
        return result;
    }
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        glib::Error failure;
        const glib::VariantPtr requested =
            glib::callBus(bus->connection.get(), "RequestName",
                          g_variant_new("(su)", kName.c_str(), kDoNotQueue), -1, failure);
        if (!requested || !g_variant_is_of_type(requested.get(), G_VARIANT_TYPE("(u)"))) {
            result.role = SessionClaim::Role::NoBus;
            result.error = "the session bus refused the name " + kName + ": " + failure.message();
            return result;
        }
        guint32 answer = 0;
        g_variant_get(requested.get(), "(u)", &answer);
        if (answer == kPrimaryOwner) {
            bus->watch();
            result.role = SessionClaim::Role::First;
            result.instance.reset(new BusSessionInstance(std::move(bus)));
            return result;
        }
        if (answer != kExists) {
            result.role = SessionClaim::Role::NoAnswer;
            result.error = "unexpected answer " + std::to_string(answer) + " to RequestName";
            return result;
        }
        const glib::VariantPtr activated = handOver(bus->connection.get(), handover, failure);
        if (activated) {
            result.role = SessionClaim::Role::HandedOver;
            return result;
        }
        if (!ownerLeft(failure)) {
            result.role = SessionClaim::Role::NoAnswer;
            result.error = failure.message();
            return result;
        }
    }
    result.role = SessionClaim::Role::NoAnswer;
    result.error = "the owner of " + kName + " kept changing";
    return result;
}

BusSessionInstance::BusSessionInstance(std::unique_ptr<Bus> bus) : bus_(std::move(bus)) {}

BusSessionInstance::~BusSessionInstance() = default;

void BusSessionInstance::onActivate(std::function<void()> activate) {
    bus_->activate = std::move(activate);
}

void BusSessionInstance::onActivateAction(std::function<void(const std::string& action)> activate) {
    bus_->activateAction = std::move(activate);
}

void BusSessionInstance::onSuperseded(std::function<void()> superseded) {
    bus_->onSuperseded = std::move(superseded);
    if (bus_->superseded && bus_->onSuperseded) {
        bus_->onSuperseded();
    }
}

} // namespace mirelo
