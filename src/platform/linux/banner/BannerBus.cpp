// SPDX-License-Identifier: MIT
#include "platform/linux/banner/BannerBus.h"

#include "platform/linux/glib/SessionBus.h"

namespace mirelo::banner {
namespace {

bool isNoOwnerError(const glib::Error& error) {
    return glib::remoteErrorName(error) == "org.freedesktop.DBus.Error.NameHasNoOwner";
}

} // namespace

OwnerLookup lookUpOwnerPid(GDBusConnection* connection, const char* name, int timeoutMs) {
    glib::Error error;
    const glib::VariantPtr reply = glib::callBus(connection, "GetConnectionUnixProcessID",
                                                 g_variant_new("(s)", name), timeoutMs, error);
    if (!reply) {
        return {isNoOwnerError(error), std::nullopt};
    }
    if (g_strcmp0(g_variant_get_type_string(reply.get()), "(u)") != 0) {
        return {};
    }
    std::uint32_t pid = 0;
    g_variant_get(reply.get(), "(u)", &pid);
    return {true, static_cast<int>(pid)};
}

std::optional<std::string> lookUpNameOwner(GDBusConnection* connection, const char* name,
                                           int timeoutMs) {
    glib::Error error;
    const glib::VariantPtr reply =
        glib::callBus(connection, "GetNameOwner", g_variant_new("(s)", name), timeoutMs, error);
    if (!reply || g_strcmp0(g_variant_get_type_string(reply.get()), "(s)") != 0) {
        return std::nullopt;
    }
    const char* owner = nullptr;
    g_variant_get(reply.get(), "(&s)", &owner);
    return std::string(owner);
}

} // namespace mirelo::banner
