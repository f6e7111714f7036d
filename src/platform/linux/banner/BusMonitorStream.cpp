// SPDX-License-Identifier: MIT
#include "platform/linux/banner/BusMonitorStream.h"

#include "platform/linux/banner/BannerLog.h"
#include "platform/linux/banner/BusMonitorMessages.h"
#include "platform/linux/glib/GLibPtr.h"

#include <malloc.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

namespace mirelo::banner {
namespace {

constexpr std::size_t kHeaderBytes = 16;
constexpr std::size_t kMaxAuthLineBytes = 512;
constexpr std::uint32_t kHelloSerial = 1;
constexpr std::uint32_t kBecomeMonitorSerial = 2;

using MessagePtr = glib::ObjectPtr<GDBusMessage>;

// The handshake waits until a deadline; the reader, until the stream is cancelled.
using Deadline = std::optional<gint64>; // g_get_monotonic_time() microseconds

bool waitReadable(GSocket* socket, const Deadline& deadline, GCancellable* cancellable,
                  glib::Error& error) {
    gint64 timeout = -1;
    if (deadline) {
        timeout = std::max<gint64>(0, *deadline - g_get_monotonic_time());
    }
    return g_socket_condition_timed_wait(socket, G_IO_IN, timeout, cancellable, error.out()) !=
           FALSE;
}

// Reads exactly `size` bytes; false on end of stream, a failure, a timeout or cancellation,
// with `error` set.
bool receiveExactly(GSocket* socket, char* data, std::size_t size, const Deadline& deadline,
                    GCancellable* cancellable, glib::Error& error) {
    std::size_t got = 0;
    while (got < size) {
        if (!waitReadable(socket, deadline, cancellable, error)) {
            return false;
        }
        const gssize n = g_socket_receive_with_blocking(socket, data + got, size - got, FALSE,
                                                        cancellable, error.out());
        if (n == 0) {
            g_set_error_literal(error.out(), G_IO_ERROR, G_IO_ERROR_CONNECTION_CLOSED,
                                "the bus closed the connection");
            return false;
        }
        if (n < 0) {
            if (g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_WOULD_BLOCK)) {
                continue;
            }
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

bool sendAll(GSocket* socket, std::string_view bytes, GCancellable* cancellable,
             glib::Error& error) {
    while (!bytes.empty()) {
        const gssize n = g_socket_send_with_blocking(socket, bytes.data(), bytes.size(), TRUE,
                                                     cancellable, error.out());
        if (n < 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// One line of the authentication exchange, without its CR LF. Read a byte at a time: what
// follows the line is the message stream, which is not this function's to take.
std::optional<std::string> receiveAuthLine(GSocket* socket, const Deadline& deadline,
                                           glib::Error& error) {
    std::string line;
    while (line.size() < 2 || line.compare(line.size() - 2, 2, "\r\n") != 0) {
        if (line.size() > kMaxAuthLineBytes) {
            g_set_error_literal(error.out(), G_IO_ERROR, G_IO_ERROR_INVALID_DATA,
                                "the bus answered with an overlong line");
            return std::nullopt;
        }
        char c = 0;
        if (!receiveExactly(socket, &c, 1, deadline, nullptr, error)) {
            return std::nullopt;
        }
        line += c;
    }
    line.resize(line.size() - 2);
    return line;
}

// The serialised call of `method` of the bus itself.
std::optional<std::string> busCall(const char* interface, const char* method, GVariant* parameters,
                                   std::uint32_t serial, glib::Error& error) {
    const MessagePtr message(g_dbus_message_new_method_call(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", interface, method));
    if (parameters != nullptr) {
        g_dbus_message_set_body(message.get(), parameters);
    }
    g_dbus_message_set_serial(message.get(), serial);
    gsize size = 0;
    const glib::CharPtr blob(reinterpret_cast<gchar*>(
        g_dbus_message_to_blob(message.get(), &size, G_DBUS_CAPABILITY_FLAGS_NONE, error.out())));
    if (!blob) {
        return std::nullopt;
    }
    return std::string(blob.get(), size);
}

// Reads messages off a socket. A message up to kKeptBufferBytes is read into a buffer kept
// for the next one; a larger one into a buffer of its own, freed before the next is read.
class MessageReader {
public:
    enum class Result { Message, Skipped, Failed };

    // The next message, or Skipped for one GDBus cannot parse (its length is known, so the
    // messages after it are still read), or Failed with `error` set.
    Result next(GSocket* socket, const Deadline& deadline, GCancellable* cancellable,
                MessagePtr& message, glib::Error& error) {
        largeRead_ = false;
        char header[kHeaderBytes];
        if (!receiveExactly(socket, header, kHeaderBytes, deadline, cancellable, error)) {
            return Result::Failed;
        }
        const gssize needed =
            g_dbus_message_bytes_needed(reinterpret_cast<guchar*>(header), kHeaderBytes, nullptr);
        if (needed < static_cast<gssize>(kHeaderBytes) ||
            static_cast<std::size_t>(needed) > BusMonitorStream::kMaxMessageBytes) {
            g_set_error_literal(error.out(), G_IO_ERROR, G_IO_ERROR_INVALID_DATA,
                                "the bus sent what is not a D-Bus message");
            return Result::Failed;
        }
        const auto size = static_cast<std::size_t>(needed);
        glib::CharPtr own;
        char* data = nullptr;
        if (size <= BusMonitorStream::kKeptBufferBytes) {
            if (kept_.size() < size) {
                kept_.resize(size);
            }
            data = kept_.data();
        } else {
            own.reset(static_cast<gchar*>(g_try_malloc(size)));
            if (!own) {
                g_set_error(error.out(), G_IO_ERROR, G_IO_ERROR_NO_SPACE,
                            "no memory for a message of %zu bytes", size);
                return Result::Failed;
            }
            data = own.get();
            largeRead_ = true;
        }
        std::copy(header, header + kHeaderBytes, data);
        if (!receiveExactly(socket, data + kHeaderBytes, size - kHeaderBytes, deadline, cancellable,
                            error)) {
            return Result::Failed;
        }
        // A Notify call is parsed without its actions and hints: GDBus would make an object of
        // every hint and a copy of every image.
        if (std::optional<std::string> slim =
                notifyWithoutActionsAndHints(std::string_view(data, size))) {
            own.reset();
            message.reset(g_dbus_message_new_from_blob(reinterpret_cast<guchar*>(slim->data()),
                                                       slim->size(), G_DBUS_CAPABILITY_FLAGS_NONE,
                                                       nullptr));
        } else {
            message.reset(g_dbus_message_new_from_blob(reinterpret_cast<guchar*>(data), size,
                                                       G_DBUS_CAPABILITY_FLAGS_NONE, nullptr));
        }
        return message ? Result::Message : Result::Skipped;
    }

    // Whether the last message read was larger than the kept buffer.
    bool largeRead() const { return largeRead_; }

private:
    std::vector<char> kept_;
    bool largeRead_ = false;
};

// Why a step of the handshake failed, as a user reads it.
std::string describe(const glib::Error& error) {
    return g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_TIMED_OUT)
               ? "the session bus did not answer in time"
               : error.message();
}

std::string hexOfDecimal(uid_t uid) {
    std::string hex;
    for (const char c : std::to_string(uid)) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned>(c));
        hex += pair;
    }
    return hex;
}

std::string remoteError(GDBusMessage* reply) {
    const char* name = g_dbus_message_get_error_name(reply);
    std::string text = name != nullptr ? name : "an error";
    GVariant* body = g_dbus_message_get_body(reply);
    if (body != nullptr && g_variant_is_of_type(body, G_VARIANT_TYPE("(s)"))) {
        const char* detail = nullptr;
        g_variant_get(body, "(&s)", &detail);
        text += ": ";
        text += detail;
    }
    return text;
}

// Authenticates, says Hello and asks to become a monitor. Messages of others that arrive on
// the way (a bus may start monitoring before its reply) go to `handler`.
bool becomeMonitor(GSocket* socket, const std::vector<std::string_view>& rules,
                   const BusMonitorStream::Handler& handler, int timeoutMs, std::string& problem) {
    const Deadline deadline = g_get_monotonic_time() + gint64{timeoutMs} * 1000;
    glib::Error error;
    // The nul byte comes first: the bus reads the credentials of the socket's peer.
    const std::string auth =
        std::string(1, '\0') + "AUTH EXTERNAL " + hexOfDecimal(::geteuid()) + "\r\n";
    if (!sendAll(socket, auth, nullptr, error)) {
        problem = describe(error);
        return false;
    }
    const std::optional<std::string> answer = receiveAuthLine(socket, deadline, error);
    if (!answer) {
        problem = describe(error);
        return false;
    }
    if (answer->rfind("OK ", 0) != 0) {
        problem = "the session bus did not accept this user (" + *answer + ")";
        return false;
    }
    const std::vector<std::string> ruleStrings(rules.begin(), rules.end());
    std::vector<const char*> strv;
    strv.reserve(ruleStrings.size());
    for (const std::string& rule : ruleStrings) {
        strv.push_back(rule.c_str());
    }
    const std::optional<std::string> hello =
        busCall("org.freedesktop.DBus", "Hello", nullptr, kHelloSerial, error);
    std::optional<std::string> become;
    if (hello) {
        GVariant* ruleList = g_variant_new_strv(strv.data(), static_cast<gssize>(strv.size()));
        become = busCall("org.freedesktop.DBus.Monitoring", "BecomeMonitor",
                         g_variant_new("(@asu)", ruleList, 0U), kBecomeMonitorSerial, error);
    }
    if (!become || !sendAll(socket, "BEGIN\r\n" + *hello + *become, nullptr, error)) {
        problem = describe(error);
        return false;
    }
    MessageReader reader;
    std::string self; // the unique name Hello gave
    while (true) {
        MessagePtr message;
        const MessageReader::Result result = reader.next(socket, deadline, nullptr, message, error);
        if (result == MessageReader::Result::Failed) {
            problem = describe(error);
            return false;
        }
        if (result == MessageReader::Result::Skipped) {
            continue;
        }
        const GDBusMessageType type = g_dbus_message_get_message_type(message.get());
        const bool reply =
            type == G_DBUS_MESSAGE_TYPE_METHOD_RETURN || type == G_DBUS_MESSAGE_TYPE_ERROR;
        const char* destination = g_dbus_message_get_destination(message.get());
        const bool toUs = destination != nullptr && (self.empty() || self == destination);
        if (reply && toUs && g_dbus_message_get_reply_serial(message.get()) == kHelloSerial) {
            GVariant* body = g_dbus_message_get_body(message.get());
            if (type == G_DBUS_MESSAGE_TYPE_ERROR || body == nullptr ||
                !g_variant_is_of_type(body, G_VARIANT_TYPE("(s)"))) {
                problem = "the session bus refused Hello: " + remoteError(message.get());
                return false;
            }
            const char* name = nullptr;
            g_variant_get(body, "(&s)", &name);
            self = name;
        } else if (reply && toUs && !self.empty() &&
                   g_dbus_message_get_reply_serial(message.get()) == kBecomeMonitorSerial) {
            if (type == G_DBUS_MESSAGE_TYPE_ERROR) {
                problem = remoteError(message.get());
                return false;
            }
            return true;
        } else if (!toUs) {
            handler(message.get());
        }
    }
}

} // namespace

std::unique_ptr<BusMonitorStream> BusMonitorStream::open(const std::vector<std::string_view>& rules,
                                                         Handler handler, int timeoutMs,
                                                         std::string& error) {
    glib::Error gerror;
    const glib::CharPtr address(
        g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, gerror.out()));
    if (!address) {
        error = gerror.message();
        return nullptr;
    }
    glib::ObjectPtr<GIOStream> stream(
        g_dbus_address_get_stream_sync(address.get(), nullptr, nullptr, gerror.out()));
    if (!stream) {
        error = gerror.message();
        return nullptr;
    }
    if (!G_IS_SOCKET_CONNECTION(stream.get())) {
        error = "the session bus is not at a socket";
        return nullptr;
    }
    std::unique_ptr<BusMonitorStream> monitor(new BusMonitorStream(
        glib::ObjectPtr<GSocketConnection>(G_SOCKET_CONNECTION(stream.release())),
        std::move(handler)));
    g_socket_set_blocking(monitor->socket_, FALSE);
    if (!becomeMonitor(monitor->socket_, rules, monitor->handler_, timeoutMs, error)) {
        return nullptr;
    }
    monitor->reader_ = std::thread([m = monitor.get()] { m->read(); });
    return monitor;
}

BusMonitorStream::BusMonitorStream(glib::ObjectPtr<GSocketConnection> connection, Handler handler)
    : connection_(std::move(connection)),
      socket_(g_socket_connection_get_socket(connection_.get())), cancellable_(g_cancellable_new()),
      handler_(std::move(handler)) {}

BusMonitorStream::~BusMonitorStream() {
    g_cancellable_cancel(cancellable_.get());
    if (reader_.joinable()) {
        reader_.join();
    }
    g_io_stream_close(G_IO_STREAM(connection_.get()), nullptr, nullptr);
}

void BusMonitorStream::shutDown() {
    connected_.store(false, std::memory_order_release);
    g_socket_shutdown(socket_, TRUE, TRUE, nullptr);
}

void BusMonitorStream::read() {
    pthread_setname_np(pthread_self(), "bus-monitor");
    MessageReader reader;
    bool trimDue = false;
    while (true) {
        MessagePtr message;
        glib::Error error;
        const MessageReader::Result result =
            reader.next(socket_, std::nullopt, cancellable_.get(), message, error);
        if (result == MessageReader::Result::Failed) {
            if (!g_cancellable_is_cancelled(cancellable_.get())) {
                qCInfo(lcBanner) << "the monitor connection ended:" << error.message().c_str();
            }
            break;
        }
        if (result == MessageReader::Result::Message) {
            handler_(message.get());
        } else {
            qCDebug(lcBanner) << "skipped a message GDBus could not read";
        }
        message.reset();
        trimDue = trimDue || reader.largeRead();
        // A large message leaves freed memory in the heap (its buffer, and the many small
        // objects GDBus made of its body): given back once nothing else waits to be read, so a
        // burst of them is read first.
        if (trimDue && g_socket_get_available_bytes(socket_) == 0) {
            trimDue = false;
            malloc_trim(0);
            qCDebug(lcBanner) << "gave memory back after a large message";
        }
    }
    connected_.store(false, std::memory_order_release);
}

} // namespace mirelo::banner
