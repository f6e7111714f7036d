// SPDX-License-Identifier: MIT
#include "platform/linux/clipboard/WaylandConnection.h"

#include "platform/linux/clipboard/ClipboardLog.h"

#include <wayland-client.h>

#include <poll.h>

#include <algorithm>
#include <cerrno>

namespace mirelo {

// Connecting with a null name lets libwayland choose the socket from the environment. On failure
// errno is left set, and it is logged here. The caller gets null and can continue without Wayland.
std::unique_ptr<WaylandConnection> WaylandConnection::open() {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        qCInfo(lcClipboard) << "no Wayland compositor to connect to:" << qt_error_string(errno);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it; the new object is handed
    // straight to the unique_ptr.
    return std::unique_ptr<WaylandConnection>(new WaylandConnection(display));
}

WaylandConnection::WaylandConnection(wl_display* display) : display_(display) {
    // The listeners are static and capture nothing, so they convert to the C function pointers
    // libwayland takes. `this` travels as the data pointer, so the registry and callback must go
    // before the object does, and the destructor drops them first.
    static constexpr wl_registry_listener kRegistryListener = {
        .global =
            [](void* data, wl_registry*, std::uint32_t name, const char* interface,
               std::uint32_t version) {
                // Globals are kept in announcement order, so global() finds the first one
                // announced for an interface.
                static_cast<WaylandConnection*>(data)->globals_.push_back(
                    {name, interface, version});
            },
        .global_remove =
            [](void* data, wl_registry*, std::uint32_t name) {
                auto& globals = static_cast<WaylandConnection*>(data)->globals_;
                // Every entry with that name goes; a name not in the list removes nothing.
                std::erase_if(globals, [&](const WaylandGlobal& g) { return g.name == name; });
            },
    };
    static constexpr wl_callback_listener kListedListener = {
        .done =
            [](void* data, wl_callback*, std::uint32_t) {
                // Once done has fired the callback is spent, so it is destroyed in its own
                // handler; ready_ never returns to false.
                auto* self = static_cast<WaylandConnection*>(data);
                self->ready_ = true;
                self->listed_.reset();
            },
    };
    // The registry gets its listener before the sync request is made, so done arrives only after
    // every global event.
    registry_.reset(wl_display_get_registry(display));
    wl_registry_add_listener(registry_.get(), &kRegistryListener, this);
    // The compositor answers in order: once this is done, every global has been announced.
    listed_.reset(wl_display_sync(display));
    wl_callback_add_listener(listed_.get(), &kListedListener, this);
    // Sends get_registry and sync at once; the answers are read later, by dispatch() or
    // waitUntilReady().
    flush();
}

// The notifiers go first, since they watch the display's descriptor, then the proxies; display_ is
// declared first and so is destroyed last.
WaylandConnection::~WaylandConnection() {
    readNotifier_.reset();
    writeNotifier_.reset();
    listed_.reset();
    registry_.reset();
}

void WaylandConnection::disconnect(wl_display* display) {
    wl_display_disconnect(display);
}
void WaylandConnection::destroyCallback(wl_callback* callback) {
    wl_callback_destroy(callback);
}
void WaylandConnection::destroyRegistry(wl_registry* registry) {
    wl_registry_destroy(registry);
}

// A linear search by interface name. The result is a copy, so it stays valid if a global_remove
// later shrinks the list.
std::optional<WaylandGlobal> WaylandConnection::global(std::string_view interface) const {
    const auto found = std::find_if(globals_.begin(), globals_.end(), [&](const WaylandGlobal& g) {
        return g.interface == interface;
    });
    if (found == globals_.end()) {
        return std::nullopt;
    }
    return *found;
}

std::vector<std::string> WaylandConnection::interfaces() const {
    std::vector<std::string> names;
    names.reserve(globals_.size());
    for (const auto& g : globals_) {
        names.push_back(g.interface);
    }
    return names;
}

void* WaylandConnection::bind(const WaylandGlobal& global, const wl_interface* interface,
                              std::uint32_t version) const {
    // Never asks for more than the compositor announced: asking for 4 of a global offered at 3
    // binds 3. The caller casts the returned proxy to the interface's type.
    return wl_registry_bind(registry_.get(), global.name, interface,
                            std::min(version, global.version));
}

// Only failures that libwayland records on the display count here; failed_ is not consulted.
bool WaylandConnection::broken() const {
    return wl_display_get_error(display_.get()) != 0;
}

bool WaylandConnection::dispatch() {
    wl_display* display = display_.get();
    // prepare_read refuses while events are already queued, so those are dispatched first until
    // the read can be claimed.
    while (wl_display_prepare_read(display) != 0) {
        if (wl_display_dispatch_pending(display) < 0) {
            failed_ = true;
            return false;
        }
    }
    // The socket is read without waiting: nothing there is not an error.
    if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0) {
        failed_ = true;
        return false;
    }
    // Event handlers may have made requests, so they are sent before returning.
    return flush();
}

bool WaylandConnection::flush() {
    // Everything was sent, so the write notifier is switched off; otherwise it would fire on every
    // pass over an always-writable socket.
    if (wl_display_flush(display_.get()) >= 0) {
        if (writeNotifier_) {
            writeNotifier_->setEnabled(false);
        }
        return true;
    }
    // EAGAIN only means the socket buffer is full, not that the connection failed.
    if (errno != EAGAIN) {
        failed_ = true; // the display is not marked when the compositor has gone (EPIPE)
        return false;
    }
    // The socket is full: the rest goes once the compositor has read some.
    if (writeNotifier_) {
        writeNotifier_->setEnabled(true);
    }
    return true;
}

// The read and write notifiers share the display's one descriptor. The write notifier stays off
// until flush() finds the socket full.
void WaylandConnection::watch(std::function<void()> afterDispatch) {
    afterDispatch_ = std::move(afterDispatch);
    const int fd = wl_display_get_fd(display_.get());
    readNotifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(readNotifier_.get(), &QSocketNotifier::activated, readNotifier_.get(),
                     [this] { readable(); });
    writeNotifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
    writeNotifier_->setEnabled(false);
    QObject::connect(writeNotifier_.get(), &QSocketNotifier::activated, writeNotifier_.get(),
                     [this] {
                         // A failed flush means the connection broke. readable() then switches
                         // both notifiers off and still runs afterDispatch_.
                         if (!flush()) {
                             readable();
                         }
                     });
    // Events may already be queued (read while waiting for the globals).
    QMetaObject::invokeMethod(
        readNotifier_.get(), [this] { readable(); }, Qt::QueuedConnection);
}

void WaylandConnection::readable() {
    if (!dispatch()) {
        // A broken connection stays readable: stop watching it; the owner drops it.
        readNotifier_->setEnabled(false);
        if (writeNotifier_) {
            writeNotifier_->setEnabled(false);
        }
    }
    // Runs whether dispatch succeeded or not, so the owner also hears of a break.
    if (afterDispatch_) {
        afterDispatch_();
    }
}

// Polls the socket itself, since the main loop may not be running yet. Each round sends pending
// requests, waits at most the time left, then dispatches. For example, a 500 ms timeout with 320
// ms gone polls for 180 ms.
bool WaylandConnection::waitUntilReady(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    pollfd socket{wl_display_get_fd(display_.get()), POLLIN, 0};
    while (!ready_) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || broken()) {
            return false;
        }
        wl_display_flush(display_.get());
        // An interrupted poll is not a failure: it falls through to dispatch and the next round
        // recomputes the time left.
        if (poll(&socket, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) {
            return false;
        }
        // A poll that timed out also gets here and reads nothing; the next round finds no time
        // left and returns false.
        if (!dispatch()) {
            return false;
        }
    }
    return true;
}

} // namespace mirelo
