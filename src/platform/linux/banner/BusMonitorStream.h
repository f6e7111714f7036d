// SPDX-License-Identifier: MIT
#pragma once

#include "platform/linux/glib/GLibPtr.h"

#include <gio/gio.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace mirelo::banner {

// A monitor connection to the session bus that this program reads itself. GDBus reads each
// message of a connection into one buffer that grows to the largest message it has read and is
// never made smaller again: one Notify with an image of 48 MB would keep 48 MB for the rest of
// the session. Here a message larger than kKeptBufferBytes is read into a buffer of its own,
// freed once the message has been handed on, and the heap is given back to the system once such
// a message has been read and no other is waiting. A Notify call reaches the handler without
// its actions and hints (notifyWithoutActionsAndHints): its images are never parsed or copied.
//
// The connection only sends to authenticate (EXTERNAL, the Unix user), say Hello and become a
// monitor; afterwards it only reads. Messages reach the handler on a thread of the stream's
// own, one at a time, in the order the bus sent them.
class BusMonitorStream {
public:
    // What the reader keeps between messages; a larger message gets a buffer of its own.
    static constexpr std::size_t kKeptBufferBytes = std::size_t{64} * 1024;
    // The longest message the D-Bus protocol allows; the bus sends none longer.
    static constexpr std::size_t kMaxMessageBytes = std::size_t{128} * 1024 * 1024;

    // Called on the reader thread with every message the monitor receives, in order; the
    // message is released when it returns. Must not block.
    using Handler = std::function<void(GDBusMessage*)>;

    // Connects to the session bus and asks it to become a monitor for `rules` (match rules),
    // waiting at most `timeoutMs` for each step. Then starts reading. Null when any step fails,
    // with `error` set to why (a bus that refuses a monitor says so). Main thread; blocks.
    static std::unique_ptr<BusMonitorStream> open(const std::vector<std::string_view>& rules,
                                                  Handler handler, int timeoutMs,
                                                  std::string& error);
    // Stops reading and closes the connection; waits for the reader thread, so the handler is
    // not called any more once it returns.
    ~BusMonitorStream();
    BusMonitorStream(const BusMonitorStream&) = delete;
    BusMonitorStream& operator=(const BusMonitorStream&) = delete;

    // False once the bus closed the connection or sent what is not D-Bus, or after shutDown().
    bool connected() const { return connected_.load(std::memory_order_acquire); }
    // Ends the connection the way the bus does when it drops a monitor; connected() is false
    // when it returns. Any thread.
    void shutDown();

private:
    BusMonitorStream(glib::ObjectPtr<GSocketConnection> connection, Handler handler);
    void read();

    glib::ObjectPtr<GSocketConnection> connection_;
    GSocket* socket_;                           // the connection's
    glib::ObjectPtr<GCancellable> cancellable_; // ends the read the destructor waits for
    Handler handler_;
    std::atomic<bool> connected_{true};
    std::thread reader_;
};

} // namespace mirelo::banner
