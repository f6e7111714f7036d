// Sends notifications the way a misbehaving or very busy client would, for the end-to-end and
// cost runs:
//
//   notify-flood [--count N] [--body-bytes B] [--invalid-utf8]
//
// N notifications ("Flood i" with a body of B bytes, no code in it) are sent without waiting for
// each other; the tool returns once every call was answered or failed (30 s at most).
// --invalid-utf8 then writes a Notify call whose strings are not UTF-8 straight to the bus.

#include "support/HostileBusClient.h"

#include <gio/gio.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

struct Flood {
    int pending = 0;
    int failed = 0;
};

void answered(GObject* source, GAsyncResult* result, gpointer data) {
    auto* flood = static_cast<Flood*>(data);
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (reply != nullptr) {
        g_variant_unref(reply);
    } else {
        ++flood->failed;
        g_error_free(error);
    }
    --flood->pending;
}

int usage() {
    std::fputs("usage: notify-flood [--count N] [--body-bytes B] [--invalid-utf8]\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int count = 0;
    long bodyBytes = 40;
    bool invalidUtf8 = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--count" && i + 1 < argc) {
            count = std::atoi(argv[++i]);
        } else if (arg == "--body-bytes" && i + 1 < argc) {
            bodyBytes = std::atol(argv[++i]);
        } else if (arg == "--invalid-utf8") {
            invalidUtf8 = true;
        } else {
            return usage();
        }
    }

    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (bus == nullptr) {
        std::fprintf(stderr, "notify-flood: %s\n", error->message);
        return 1;
    }
    Flood flood;
    const std::string padding(static_cast<std::size_t>(std::max(0L, bodyBytes)), 'x');
    for (int i = 0; i < count; ++i) {
        const std::string summary = "Flood " + std::to_string(i);
        ++flood.pending;
        g_dbus_connection_call(
            bus, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
            "org.freedesktop.Notifications", "Notify",
            g_variant_new("(susss@as@a{sv}i)", "notify-flood", 0U, "", summary.c_str(),
                          padding.c_str(), g_variant_new_strv(nullptr, 0),
                          g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0), -1),
            G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 30000, nullptr, answered, &flood);
    }
    while (flood.pending > 0) {
        g_main_context_iteration(nullptr, TRUE);
    }
    g_object_unref(bus);
    if (flood.failed > 0) {
        std::fprintf(stderr, "notify-flood: %d of %d notifications failed\n", flood.failed, count);
    }
    if (invalidUtf8) {
        if (const std::string problem =
                mirelo::testing::sendInvalidUtf8Notify("@@NOT-UTF8-CODE-121212@@");
            !problem.empty()) {
            std::fprintf(stderr, "notify-flood: %s\n", problem.c_str());
            return 1;
        }
    }
    return 0;
}
