#include "platform/linux/BusMonitorSource.h"

#include "platform/linux/BannerBus.h"
#include "platform/linux/BusMonitorMessages.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

namespace mirelo {
namespace banner {

// The hand-over between GDBus's worker thread, where the monitor's filter runs, and the main
// context. The filter only parses (no waiting) and queues; the main side applies.
struct MonitorInbox {
    // What the queue may hold while the main loop is busy; a flood beyond it is dropped.
    static constexpr std::size_t kMaxBytes = std::size_t{16} * 1024 * 1024;

    explicit MonitorInbox(GMainContext* mainContext) : context(g_main_context_ref(mainContext)) {}
    ~MonitorInbox() { g_main_context_unref(context); }
    MonitorInbox(const MonitorInbox&) = delete;
    MonitorInbox& operator=(const MonitorInbox&) = delete;

    static std::size_t weight(const BannerEvent& event) {
        std::size_t bytes = 128;
        if (const auto* call = std::get_if<NotifyCall>(&event)) {
            bytes +=
                call->texts.appName.size() + call->texts.summary.size() + call->texts.body.size();
        } else if (const auto* add = std::get_if<KeyedAdd>(&event)) {
            bytes += add->texts.appName.size() + add->texts.summary.size() + add->texts.body.size();
        }
        return bytes;
    }

    // Any thread.
    void push(const std::shared_ptr<MonitorInbox>& self, BannerEvent event) {
        const std::scoped_lock lock(mutex);
        const std::size_t size = weight(event);
        if (bytes + size > kMaxBytes) {
            return;
        }
        bytes += size;
        events.push_back(std::move(event));
        waiting.store(true, std::memory_order_release);
        if (!dispatchScheduled) {
            dispatchScheduled = true;
            GSource* source = g_idle_source_new();
            g_source_set_callback(
                source, &MonitorInbox::dispatch, new std::shared_ptr<MonitorInbox>(self),
                [](gpointer data) { delete static_cast<std::shared_ptr<MonitorInbox>*>(data); });
            g_source_attach(source, context);
            g_source_unref(source);
        }
    }

    // Any thread; a cheap first look, since every attribute read asks.
    bool hasEvents() const { return waiting.load(std::memory_order_acquire); }

    // Main thread.
    std::deque<BannerEvent> take() {
        const std::scoped_lock lock(mutex);
        dispatchScheduled = false;
        waiting.store(false, std::memory_order_relaxed);
        bytes = 0;
        return std::exchange(events, {});
    }

    static gboolean dispatch(gpointer data) {
        const auto& self = *static_cast<std::shared_ptr<MonitorInbox>*>(data);
        if (self->owner != nullptr) {
            self->owner->drain();
        } else {
            self->take();
        }
        return G_SOURCE_REMOVE;
    }

    std::mutex mutex;
    std::atomic<bool> waiting{false}; // events holds something
    std::deque<BannerEvent> events;
    std::size_t bytes = 0;
    bool dispatchScheduled = false;
    GMainContext* context;
    BusMonitorSource* owner = nullptr; // main thread only
};

namespace {

constexpr int kLookupTimeoutMs = 250;
constexpr int kBecomeMonitorTimeoutMs = 2000;

// An element of the notification centre as the monitor presents it.
class MonitorElement final : public AXElement {
public:
    enum class Kind { Application, Window, AppName, Summary, Body };
    MonitorElement(Kind elementKind, int processId, std::shared_ptr<const BannerTexts> banner)
        : kind(elementKind), pid(processId), texts(std::move(banner)) {}
    const Kind kind;
    const int pid;
    const std::shared_ptr<const BannerTexts> texts; // a window's and its texts' banner
};

// Runs on GDBus's worker thread for every message of the monitor connection.
GDBusMessage* filterMonitored(GDBusConnection* connection, GDBusMessage* message, gboolean incoming,
                              gpointer data) {
    if (incoming == FALSE) {
        return message;
    }
    const GDBusMessageType type = g_dbus_message_get_message_type(message);
    const char* destination = g_dbus_message_get_destination(message);
    const char* self = g_dbus_connection_get_unique_name(connection);
    if ((type == G_DBUS_MESSAGE_TYPE_METHOD_RETURN || type == G_DBUS_MESSAGE_TYPE_ERROR) &&
        destination != nullptr && self != nullptr && g_strcmp0(destination, self) == 0) {
        return message; // the reply to our BecomeMonitor call
    }
    if (auto event = banner::bannerEventFromMessage(message)) {
        const auto& inbox = *static_cast<std::shared_ptr<MonitorInbox>*>(data);
        inbox->push(inbox, std::move(*event));
    }
    // Everything else is dropped here: GDBus would answer a method call it saw (with an error),
    // and a monitor that sends is disconnected.
    g_object_unref(message);
    return nullptr;
}

} // namespace
} // namespace banner

using banner::MonitorElement;

BusMonitorSource::BusMonitorSource()
    : context_(g_main_context_ref_thread_default()),
      inbox_(std::make_shared<banner::MonitorInbox>(context_)) {
    inbox_->owner = this;
    connect();
}

BusMonitorSource::~BusMonitorSource() {
    inbox_->owner = nullptr;
    disconnect();
    banner::closeConnection(lookup_);
    g_main_context_unref(context_);
}

void BusMonitorSource::connect() {
    std::string error;
    GDBusConnection* connection = banner::openSessionConnection(error);
    if (connection == nullptr) {
        lastError_ = error;
        return;
    }
    const unsigned filterId = g_dbus_connection_add_filter(
        connection, &banner::filterMonitored, new std::shared_ptr<banner::MonitorInbox>(inbox_),
        [](gpointer data) { delete static_cast<std::shared_ptr<banner::MonitorInbox>*>(data); });
    std::vector<const char*> rules;
    for (const std::string_view rule : banner::monitorMatchRules()) {
        rules.push_back(rule.data()); // literals: nul-terminated
    }
    GVariant* parameters = g_variant_new(
        "(@asu)", g_variant_new_strv(rules.data(), static_cast<gssize>(rules.size())), 0U);
    GError* gerror = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
        "org.freedesktop.DBus.Monitoring", "BecomeMonitor", parameters, nullptr,
        G_DBUS_CALL_FLAGS_NONE, banner::kBecomeMonitorTimeoutMs, nullptr, &gerror);
    if (reply == nullptr) {
        lastError_ = gerror->message;
        g_clear_error(&gerror);
        g_dbus_connection_remove_filter(connection, filterId);
        banner::closeConnection(connection);
        return;
    }
    g_variant_unref(reply);
    lastError_.clear();
    monitor_ = connection;
    filterId_ = filterId;
    // What happened while no monitor listened is unknown: start afresh.
    store_.clear();
    pidKnown_ = false;
}

void BusMonitorSource::disconnect() {
    if (monitor_ != nullptr) {
        g_dbus_connection_remove_filter(monitor_, filterId_);
        banner::closeConnection(monitor_);
    }
    inbox_->take();
}

void BusMonitorSource::dropMonitor() {
    if (monitor_ != nullptr) {
        g_dbus_connection_close_sync(monitor_, nullptr, nullptr);
    }
}

bool BusMonitorSource::connected() const {
    return monitor_ != nullptr && g_dbus_connection_is_closed(monitor_) == FALSE;
}

void BusMonitorSource::drain() {
    if (!inbox_->hasEvents()) {
        return;
    }
    const auto now = banner::BannerStore::Clock::now();
    for (const banner::BannerEvent& event : inbox_->take()) {
        if (std::holds_alternative<banner::DaemonChanged>(event)) {
            pidKnown_ = false;
        }
        store_.apply(event, now);
    }
}

bool BusMonitorSource::isProcessTrusted() {
    drain();
    if (connected()) {
        return true;
    }
    disconnect();
    connect();
    return connected();
}

std::optional<int> BusMonitorSource::daemonPid() {
    if (pidKnown_) {
        return pid_;
    }
    if (lookup_ == nullptr || g_dbus_connection_is_closed(lookup_) != FALSE) {
        banner::closeConnection(lookup_);
        std::string error;
        lookup_ = banner::openSessionConnection(error);
        if (lookup_ == nullptr) {
            return std::nullopt;
        }
    }
    const banner::OwnerLookup owner =
        banner::lookUpOwnerPid(lookup_, banner::kNotificationsName, banner::kLookupTimeoutMs);
    // Kept only while the monitor would see the name change hands.
    pidKnown_ = owner.answered && connected();
    pid_ = owner.pid;
    return owner.pid;
}

std::vector<RunningApplication> BusMonitorSource::runningApplications() {
    drain();
    if (const std::optional<int> pid = daemonPid()) {
        return {{std::string(kNotificationCenterIdentifier), *pid}};
    }
    return {};
}

AXElementRef BusMonitorSource::createApplicationElement(int pid) {
    drain();
    if (daemonPid() != pid) {
        return nullptr;
    }
    return std::make_shared<MonitorElement>(MonitorElement::Kind::Application, pid, nullptr);
}

AXAttributeRead BusMonitorSource::copyAttributeValue(const AXElementRef& element,
                                                     std::string_view attribute) {
    drain();
    if (!connected()) {
        return {kAXErrorAPIDisabled, {}};
    }
    const auto* e = dynamic_cast<const MonitorElement*>(element.get());
    if (e == nullptr) {
        return {kAXErrorFailure, {}};
    }
    using Kind = MonitorElement::Kind;
    switch (e->kind) {
    case Kind::Application:
        if (daemonPid() != e->pid) {
            return {kAXErrorFailure, {}}; // that daemon is gone
        }
        if (attribute == kAXWindowsAttribute || attribute == kAXChildrenAttribute) {
            // Front to back, as windows are listed: the newest banner first. The code of a new
            // banner then comes before those of older banners still on screen, which would
            // otherwise be found (and folded as repeats) in its place.
            auto banners = store_.openBanners(banner::BannerStore::Clock::now());
            std::vector<AXElementRef> windows;
            windows.reserve(banners.size());
            for (auto it = banners.rbegin(); it != banners.rend(); ++it) {
                windows.push_back(
                    std::make_shared<MonitorElement>(Kind::Window, e->pid, std::move(*it)));
            }
            return {kAXErrorSuccess, std::move(windows)};
        }
        if (attribute == kAXRoleAttribute) {
            return {kAXErrorSuccess, std::string("AXApplication")};
        }
        break;
    case Kind::Window:
        if (attribute == kAXChildrenAttribute) {
            return {kAXErrorSuccess,
                    std::vector<AXElementRef>{
                        std::make_shared<MonitorElement>(Kind::AppName, e->pid, e->texts),
                        std::make_shared<MonitorElement>(Kind::Summary, e->pid, e->texts),
                        std::make_shared<MonitorElement>(Kind::Body, e->pid, e->texts)}};
        }
        if (attribute == kAXRoleAttribute) {
            return {kAXErrorSuccess, std::string(kAXWindowRole)};
        }
        break;
    case Kind::AppName:
    case Kind::Summary:
    case Kind::Body:
        if (attribute == kAXValueAttribute) {
            const std::string& text = e->kind == Kind::AppName   ? e->texts->appName
                                      : e->kind == Kind::Summary ? e->texts->summary
                                                                 : e->texts->body;
            return {kAXErrorSuccess, text};
        }
        if (attribute == kAXRoleAttribute) {
            return {kAXErrorSuccess, std::string(kAXStaticTextRole)};
        }
        break;
    }
    return {kAXErrorNoValue, {}};
}

} // namespace mirelo
