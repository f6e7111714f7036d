// SPDX-License-Identifier: MIT
#include "platform/linux/banner/BusMonitorSource.h"

#include "platform/linux/banner/BannerLog.h"
#include "platform/linux/banner/BusMonitorMessages.h"

#include <unistd.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

namespace mirelo {
namespace banner {

// The hand-over between the monitor stream's reader thread and the main context. The reader
// only parses (no waiting) and queues; the main side applies.
//
// Who holds what: the source holds one reference; the monitor stream's handler holds another
// until the stream is destroyed, which waits for its reader thread to end; each idle source
// attached to the main context holds one until it is destroyed. `owner` is set and cleared on
// the main thread only, where it is also read, so the inbox may outlive the source.
struct MonitorInbox {
    // What the queue may hold while the main loop is busy; a flood beyond it is dropped.
    static constexpr std::size_t kMaxBytes = std::size_t{16} * 1024 * 1024;

    explicit MonitorInbox(GMainContext* mainContext) : context(g_main_context_ref(mainContext)) {}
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

    // Runs `callback` with a reference to `self` from `source` on the main context.
    static void attach(const std::shared_ptr<MonitorInbox>& self, GSource* source,
                       GSourceFunc callback) {
        const glib::SourcePtr held(source);
        g_source_set_callback(
            source, callback, new std::shared_ptr<MonitorInbox>(self),
            [](gpointer data) { delete static_cast<std::shared_ptr<MonitorInbox>*>(data); });
        g_source_attach(source, self->context.get());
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
            attach(self, g_idle_source_new(), &MonitorInbox::dispatch);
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
    glib::MainContextPtr context;
    BusMonitorSource* owner = nullptr; // main thread only
};

namespace {

constexpr int kLookupTimeoutMs = 250;
constexpr int kBecomeMonitorTimeoutMs = 2000;
// Unique names are never reused on a bus, but a long session sees many: the cache of which are
// ours is emptied when it grows past this.
constexpr std::size_t kMaxKnownConnections = 512;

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

} // namespace
} // namespace banner

using banner::MonitorElement;

BusMonitorSource::BusMonitorSource()
    : context_(g_main_context_ref_thread_default()),
      inbox_(std::make_shared<banner::MonitorInbox>(context_.get())),
      senders_({[this](const std::string& name) {
                    GDBusConnection* lookup = lookupConnection();
                    return lookup != nullptr ? banner::lookUpNameOwner(lookup, name.c_str(),
                                                                       banner::kLookupTimeoutMs)
                                             : std::nullopt;
                },
                [this](const std::string& uniqueName) { return isOwnConnection(uniqueName); }}) {
    inbox_->owner = this;
    connect();
}

BusMonitorSource::~BusMonitorSource() {
    inbox_->owner = nullptr;
    disconnect();
}

std::unique_ptr<banner::BusMonitorStream> BusMonitorSource::openMonitor() {
    std::string error;
    auto stream = banner::BusMonitorStream::open(
        banner::monitorMatchRules(),
        [inbox = inbox_](GDBusMessage* message) {
            if (auto event = banner::bannerEventFromMessage(message)) {
                inbox->push(inbox, std::move(*event));
            }
        },
        banner::kBecomeMonitorTimeoutMs, error);
    if (!stream) {
        lastError_ = error;
        qCInfo(banner::lcBanner) << "the session bus refused a monitor:" << lastError_.c_str();
        return nullptr;
    }
    lastError_.clear();
    return stream;
}

void BusMonitorSource::connect() {
    monitor_ = openMonitor();
    if (!monitor_) {
        return;
    }
    // What happened while no monitor listened is unknown: start afresh. The server is asked for
    // only now, so a change of hands from here on is in the monitor's queue, after this answer.
    store_.clear();
    ownConnections_.clear();
    pidKnown_ = false;
    GDBusConnection* lookup = lookupConnection();
    senders_.reset(lookup != nullptr ? banner::lookUpNameOwner(lookup, banner::kNotificationsName,
                                                               banner::kLookupTimeoutMs)
                                     : std::nullopt);
    qCInfo(banner::lcBanner) << "monitoring the session bus; notification server:"
                             << (senders_.owner() ? senders_.owner()->c_str() : "(none)");
}

void BusMonitorSource::disconnect() {
    monitor_.reset(); // waits for its reader: nothing is pushed after this
    inbox_->take();
}

void BusMonitorSource::dropMonitor() {
    if (monitor_) {
        monitor_->shutDown();
    }
}

bool BusMonitorSource::connected() const {
    return monitor_ && monitor_->connected();
}

void BusMonitorSource::drain() {
    if (!inbox_->hasEvents()) {
        return;
    }
    const auto now = banner::BannerStore::Clock::now();
    bool posted = false;
    for (const banner::BannerEvent& event : inbox_->take()) {
        if (!senders_.admit(event)) {
            continue;
        }
        if (std::holds_alternative<banner::DaemonChanged>(event)) {
            pidKnown_ = false;
        }
        posted = posted || std::holds_alternative<banner::NotifyCall>(event) ||
                 std::holds_alternative<banner::KeyedAdd>(event);
        store_.apply(event, now);
    }
    if (posted && bannerPosted_) {
        bannerPosted_();
    }
}

GDBusConnection* BusMonitorSource::lookupConnection() {
    if (lookup_ && g_dbus_connection_is_closed(lookup_.get()) == FALSE) {
        return lookup_.get();
    }
    std::string error;
    lookup_ = glib::openSessionConnection(error);
    return lookup_.get();
}

bool BusMonitorSource::isOwnConnection(const std::string& uniqueName) {
    if (const auto it = ownConnections_.find(uniqueName); it != ownConnections_.end()) {
        return it->second;
    }
    GDBusConnection* lookup = lookupConnection();
    if (lookup == nullptr) {
        return false;
    }
    const banner::OwnerLookup owner =
        banner::lookUpOwnerPid(lookup, uniqueName.c_str(), banner::kLookupTimeoutMs);
    if (!owner.answered) {
        return false; // not kept: the next call from it asks again
    }
    // A connection already gone is not ours: ours stay open as long as we run.
    const bool ours = owner.pid == static_cast<int>(::getpid());
    if (ownConnections_.size() >= banner::kMaxKnownConnections) {
        ownConnections_.clear();
    }
    ownConnections_.emplace(uniqueName, ours);
    return ours;
}

bool BusMonitorSource::isProcessTrusted() {
    drain();
    if (connected()) {
        return true;
    }
    if (monitor_) {
        qCInfo(banner::lcBanner) << "the monitor connection was closed; connecting again";
    }
    disconnect();
    connect();
    return connected();
}

std::optional<int> BusMonitorSource::daemonPid() {
    if (pidKnown_) {
        return pid_;
    }
    GDBusConnection* lookup = lookupConnection();
    if (lookup == nullptr) {
        return std::nullopt;
    }
    const banner::OwnerLookup owner =
        banner::lookUpOwnerPid(lookup, banner::kNotificationsName, banner::kLookupTimeoutMs);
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
        if (attribute == kBannerApplicationAttribute && !e->texts->appName.empty()) {
            return {kAXErrorSuccess, e->texts->appName};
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
