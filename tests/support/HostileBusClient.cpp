// SPDX-License-Identifier: MIT
#include "HostileBusClient.h"

#include <gio/gio.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace mirelo::test {
namespace {

// A serialised message with the given serial; takes the message.
std::string blob(GDBusMessage* message, std::uint32_t serial) {
    // The serial goes into the message header, so it is set before serialising; the caller passes
    // 1 for Hello and 2 for Notify, giving each message on this connection its own serial. The
    // message is released here with g_object_unref once its bytes are copied out of the blob,
    // which is then freed.
    g_dbus_message_set_serial(message, serial);
    gsize size = 0;
    guchar* data = g_dbus_message_to_blob(message, &size, G_DBUS_CAPABILITY_FLAGS_NONE, nullptr);
    std::string bytes(reinterpret_cast<const char*>(data), size);
    g_free(data);
    g_object_unref(message);
    return bytes;
}

} // namespace

// Each occurrence of the marker is overwritten with exactly four bytes, so a marker shorter than
// that would have bytes after it overwritten too.
std::string sendInvalidUtf8Notify(const std::string& marker) {
    if (marker.size() < 4) {
        return "the marker needs at least four bytes";
    }
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address == nullptr) {
        return "no session bus";
    }
    GError* error = nullptr;
    // This is a bare socket stream rather than a GDBusConnection, so GLib neither checks the
    // messages written to it nor authenticates; the code below does the handshake by hand.
    GIOStream* stream = g_dbus_address_get_stream_sync(address, nullptr, nullptr, &error);
    if (stream == nullptr) {
        std::string message = error->message;
        g_error_free(error);
        return message;
    }
    GOutputStream* out = g_io_stream_get_output_stream(stream);
    GInputStream* in = g_io_stream_get_input_stream(stream);
    auto write = [&](std::string_view bytes) {
        return g_output_stream_write_all(out, bytes.data(), bytes.size(), nullptr, nullptr,
                                         nullptr) != FALSE;
    };
    std::string problem;
    std::string hexUid;
    // The EXTERNAL mechanism takes the uid's decimal digits, each written as two hex digits: uid
    // 1000 becomes "31303030".
    for (const char c : std::to_string(::getuid())) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned>(c));
        hexUid += hex;
    }
    char line[256] = {};
    // The D-Bus protocol requires a single NUL byte before AUTH. The reply must begin with "OK",
    // and the read leaves the last byte of `line` zero. BEGIN then switches the stream from the
    // text handshake to binary messages.
    if (!write(std::string(1, '\0') + "AUTH EXTERNAL " + hexUid + "\r\n") ||
        g_input_stream_read(in, line, sizeof line - 1, nullptr, nullptr) < 2 ||
        std::string_view(line, 2) != "OK" || !write("BEGIN\r\n")) {
        problem = "the bus did not accept the connection";
    } else {
        // The bus expects Hello as the first message on a connection, before it takes any other
        // call.
        const std::string hello =
            blob(g_dbus_message_new_method_call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                "org.freedesktop.DBus", "Hello"),
                 1);
        GDBusMessage* notify = g_dbus_message_new_method_call(
            "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
            "org.freedesktop.Notifications", "Notify");
        // The arguments are the application name, replaces id, icon, summary, body, an empty
        // action list, empty hints and a timeout. The marker is still valid UTF-8 here, so GLib
        // accepts the body.
        g_dbus_message_set_body(
            notify, g_variant_new("(susss@as@a{sv}i)", "Hostile", 0U, "", marker.c_str(),
                                  marker.c_str(), g_variant_new_strv(nullptr, 0),
                                  g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0), 0));
        std::string call = blob(notify, 2);
        // Each search starts from the beginning and rewrites the first occurrence left, so both
        // the summary and the body copy get changed.
        for (auto at = call.find(marker); at != std::string::npos; at = call.find(marker)) {
            call.replace(at, 4, "\xC3\x28\xFF\xFE"); // same length: the framing stays valid
        }
        if (!write(hello) || !write(call)) {
            problem = "could not write to the bus";
        }
        // The bus answers Hello, then drops the connection for the malformed call.
        char buffer[4096];
        // Reads until the bus closes the connection (0) or the read fails (negative); the replies
        // themselves are discarded.
        while (g_input_stream_read(in, buffer, sizeof buffer, nullptr, nullptr) > 0) {
        }
    }
    // Reached on every path once the stream exists, including a refused handshake.
    g_io_stream_close(stream, nullptr, nullptr);
    g_object_unref(stream);
    return problem;
}

} // namespace mirelo::test
