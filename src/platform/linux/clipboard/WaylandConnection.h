// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct wl_callback;
struct wl_display;
struct wl_interface;
struct wl_registry;

namespace mirelo {

// Holds a Wayland object and destroys it with the function its protocol names.
template <typename T, void (*Destroy)(T*)>
struct WaylandDeleter {
    void operator()(T* object) const { Destroy(object); }
};
template <typename T, void (*Destroy)(T*)>
using WaylandPtr = std::unique_ptr<T, WaylandDeleter<T, Destroy>>;

// One global object the compositor announced.
struct WaylandGlobal {
    std::uint32_t name = 0;
    std::string interface;
    std::uint32_t version = 0;
};

// A connection of this program's own to the Wayland compositor, without any surface, served from
// the Qt main loop. Nothing here waits for the compositor but waitUntilReady(). Main thread only.
//
// Objects made on the connection must be destroyed before it (they are proxies of its display).
class WaylandConnection final {
public:
    // Connects to the compositor WAYLAND_DISPLAY names and asks for its globals (they arrive
    // later: ready()); nothing when no compositor takes the connection.
    static std::unique_ptr<WaylandConnection> open();
    ~WaylandConnection();
    WaylandConnection(const WaylandConnection&) = delete;
    WaylandConnection& operator=(const WaylandConnection&) = delete;

    wl_display* display() const { return display_.get(); }
    // Whether the compositor has listed its globals.
    bool ready() const { return ready_; }
    const std::vector<WaylandGlobal>& globals() const { return globals_; }
    std::optional<WaylandGlobal> global(std::string_view interface) const;
    std::vector<std::string> interfaces() const;
    // Binds `global` as `interface` at `version` (at most what the compositor offers).
    void* bind(const WaylandGlobal& global, const wl_interface* interface,
               std::uint32_t version) const;

    // Dispatches what the compositor has sent, without waiting; false once the connection is
    // broken (the compositor went away or refused a request).
    bool dispatch();
    // Sends the requests made so far; what the socket does not take now goes when it can.
    // False once the connection is broken.
    bool flush();
    bool broken() const;

    // Serves the connection from the main loop from now on: `afterDispatch` runs after the
    // events that arrived were handled, and once when the connection breaks (then broken()).
    void watch(std::function<void()> afterDispatch);
    // Waits, up to `timeout`, for the globals (for the choice at start-up); whether they came.
    bool waitUntilReady(std::chrono::milliseconds timeout);

private:
    explicit WaylandConnection(wl_display* display);
    static void disconnect(wl_display* display);
    static void destroyCallback(wl_callback* callback);
    static void destroyRegistry(wl_registry* registry);
    void readable();

    WaylandPtr<wl_display, disconnect> display_; // first made, last gone
    WaylandPtr<wl_registry, destroyRegistry> registry_;
    WaylandPtr<wl_callback, destroyCallback> listed_; // answers once the globals are listed
    std::vector<WaylandGlobal> globals_;
    bool ready_ = false;
    bool failed_ = false; // a read or write failed (not every failure marks the display)
    std::function<void()> afterDispatch_;
    // Watch the display's descriptor, so they go before the display closes it.
    std::unique_ptr<QSocketNotifier> readNotifier_;
    std::unique_ptr<QSocketNotifier> writeNotifier_;
};

} // namespace mirelo
