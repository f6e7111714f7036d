// SPDX-License-Identifier: MIT
// Sends notifications the way a misbehaving or very busy client would, for the end-to-end and
// cost runs and for tests that need a client other than themselves:
//
//   notify-flood [--count N] [--body-bytes B] [--hints N] [--actions N] [--image-bytes B]
//                [--expire MS] [--invalid-utf8] [--no-wait]
//   notify-flood --send SUMMARY BODY [--replaces ID] [--expire MS] [--body-bytes B] [--no-wait]
//
// N notifications ("Flood i" with a body of B bytes, no code in it; each with N hints, N
// actions and an image hint of B bytes when asked) are sent without waiting for each other; the
// tool returns once every call was answered or failed. --invalid-utf8 then writes a Notify call
// whose strings are not UTF-8 straight to the bus. --send sends one notification (its body
// padded with 'x' to B bytes when asked), waits for the answer and prints its id. With
// --no-wait, the tool returns once its calls are on the bus, answered or not: what a daemon
// busy with a flood answers only minutes later is on the bus, for a monitor, at once.

#include "support/HostileBusClient.h"

#include <gio/gio.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

struct Flood {
    int pending = 0;
    int failed = 0;
};

struct Options {
    int count = 0;
    long bodyBytes = -1; // -1: the default (40 for a flood, the body as given for --send)
    int hints = 0;
    int actions = 0;
    long imageBytes = 0;
    bool invalidUtf8 = false;
    bool send = false;
    bool noWait = false;
    std::string summary;
    std::string body;
    unsigned replaces = 0;
    int expireMs = -1;
};

// A daemon answers each call once it has laid out its banner: on a loaded machine, two hundred
// small ones have taken dunst 27 s, and one with a body of a megabyte xfce4-notifyd 16 s.
constexpr gint kAnswerDeadlineMs = 120'000;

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
    std::fputs("usage: notify-flood [--count N] [--body-bytes B] [--hints N] [--actions N]\n"
               "                    [--image-bytes B] [--expire MS] [--invalid-utf8] [--no-wait]\n"
               "       notify-flood --send SUMMARY BODY [--replaces ID] [--expire MS]\n"
               "                    [--body-bytes B] [--no-wait]\n",
               stderr);
    return 2;
}

// The hints and actions a hostile client fills: many entries, or one large image.
GVariant* hints(const Options& options) {
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE("a{sv}"));
    for (int i = 0; i < options.hints; ++i) {
        const std::string key = "x-flood-" + std::to_string(i);
        g_variant_builder_add(&builder, "{sv}", key.c_str(), g_variant_new_int32(i));
    }
    if (options.imageBytes > 0) {
        const auto size = static_cast<gsize>(options.imageBytes);
        auto* pixels = static_cast<guchar*>(g_malloc0(size));
        GVariant* data =
            g_variant_new_from_data(G_VARIANT_TYPE("ay"), pixels, size, TRUE, g_free, pixels);
        // width, height, rowstride, has alpha, bits per sample, channels, data
        g_variant_builder_add(&builder, "{sv}", "image-data",
                              g_variant_new("(iiibii@ay)", 1024, static_cast<int>(size / 4096),
                                            4096, TRUE, 8, 4, data));
    }
    return g_variant_builder_end(&builder);
}

GVariant* actions(const Options& options) {
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE("as"));
    for (int i = 0; i < options.actions; ++i) {
        const std::string key = "flood-" + std::to_string(i);
        g_variant_builder_add(&builder, "s", key.c_str());
        g_variant_builder_add(&builder, "s", "Action");
    }
    return g_variant_builder_end(&builder);
}

GVariant* notifyArguments(const std::string& summary, const std::string& body, unsigned replaces,
                          int expireMs, const Options& options) {
    return g_variant_new("(susss@as@a{sv}i)", "notify-flood", replaces, "", summary.c_str(),
                         body.c_str(), actions(options), hints(options), expireMs);
}

// A call that expects an answer, as a client's does, which nobody waits for.
void unanswered(GObject* /*source*/, GAsyncResult* /*result*/, gpointer /*data*/) {}

// Returns once what was sent on `bus` is written to the bus.
int flushed(GDBusConnection* bus) {
    GError* error = nullptr;
    if (g_dbus_connection_flush_sync(bus, nullptr, &error) == FALSE) {
        std::fprintf(stderr, "notify-flood: %s\n", error->message);
        g_error_free(error);
        return 1;
    }
    return 0;
}

int sendOne(GDBusConnection* bus, const Options& options) {
    std::string body = options.body;
    if (options.bodyBytes > 0 && body.size() < static_cast<std::size_t>(options.bodyBytes)) {
        body.resize(static_cast<std::size_t>(options.bodyBytes), 'x');
    }
    GVariant* arguments =
        notifyArguments(options.summary, body, options.replaces, options.expireMs, options);
    if (options.noWait) {
        g_dbus_connection_call(bus, "org.freedesktop.Notifications",
                               "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
                               "Notify", arguments, G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE,
                               -1, nullptr, unanswered, nullptr);
        return flushed(bus);
    }
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
        "org.freedesktop.Notifications", "Notify", arguments, G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NONE, kAnswerDeadlineMs, nullptr, &error);
    if (reply == nullptr) {
        std::fprintf(stderr, "notify-flood: %s\n", error->message);
        g_error_free(error);
        return 1;
    }
    guint32 id = 0;
    g_variant_get(reply, "(u)", &id);
    g_variant_unref(reply);
    std::printf("%u\n", id);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--count" && hasValue) {
            options.count = std::atoi(argv[++i]);
        } else if (arg == "--body-bytes" && hasValue) {
            options.bodyBytes = std::atol(argv[++i]);
        } else if (arg == "--hints" && hasValue) {
            options.hints = std::atoi(argv[++i]);
        } else if (arg == "--actions" && hasValue) {
            options.actions = std::atoi(argv[++i]);
        } else if (arg == "--image-bytes" && hasValue) {
            options.imageBytes = std::atol(argv[++i]);
        } else if (arg == "--invalid-utf8") {
            options.invalidUtf8 = true;
        } else if (arg == "--no-wait") {
            options.noWait = true;
        } else if (arg == "--send" && i + 2 < argc) {
            options.send = true;
            options.summary = argv[++i];
            options.body = argv[++i];
        } else if (arg == "--replaces" && hasValue) {
            options.replaces = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--expire" && hasValue) {
            options.expireMs = std::atoi(argv[++i]);
        } else {
            return usage();
        }
    }

    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (bus == nullptr) {
        std::fprintf(stderr, "notify-flood: %s\n", error->message);
        g_error_free(error);
        return 1;
    }
    if (options.send) {
        const int status = sendOne(bus, options);
        g_object_unref(bus);
        return status;
    }
    Flood flood;
    const std::string padding(
        static_cast<std::size_t>(std::max(0L, options.bodyBytes < 0 ? 40L : options.bodyBytes)),
        'x');
    for (int i = 0; i < options.count; ++i) {
        const std::string summary = "Flood " + std::to_string(i);
        ++flood.pending;
        g_dbus_connection_call(bus, "org.freedesktop.Notifications",
                               "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
                               "Notify",
                               notifyArguments(summary, padding, 0, options.expireMs, options),
                               G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, kAnswerDeadlineMs,
                               nullptr, options.noWait ? unanswered : answered, &flood);
    }
    if (options.noWait) {
        if (flushed(bus) != 0) {
            g_object_unref(bus);
            return 1;
        }
        flood.pending = 0;
    }
    while (flood.pending > 0) {
        g_main_context_iteration(nullptr, TRUE);
    }
    g_object_unref(bus);
    if (flood.failed > 0) {
        std::fprintf(stderr, "notify-flood: %d of %d notifications failed\n", flood.failed,
                     options.count);
    }
    if (options.invalidUtf8) {
        if (const std::string problem =
                mirelo::test::sendInvalidUtf8Notify("@@NOT-UTF8-CODE-121212@@");
            !problem.empty()) {
            std::fprintf(stderr, "notify-flood: %s\n", problem.c_str());
            return 1;
        }
    }
    return 0;
}
