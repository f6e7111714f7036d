#include "platform/linux/BusMonitorMessages.h"

#include "platform/linux/BannerText.h"

#include <string>

namespace mirelo::banner {
namespace {

constexpr std::string_view kNotifications = "org.freedesktop.Notifications";
constexpr std::string_view kGtkNotifications = "org.gtk.Notifications";
constexpr std::string_view kPortalNotification = "org.freedesktop.portal.Notification";

std::string_view orEmpty(const char* s) {
    return s != nullptr ? s : std::string_view();
}

bool hasSignature(GVariant* body, std::string_view signature) {
    return body != nullptr && orEmpty(g_variant_get_type_string(body)) == signature;
}

// Child `index` of a tuple already known to hold a string there.
std::string_view stringAt(GVariant* tuple, std::size_t index) {
    const char* s = nullptr;
    g_variant_get_child(tuple, index, "&s", &s);
    return orEmpty(s);
}

// The string under `key` of an a{sv} dictionary, empty when it is missing or not a string.
std::string_view lookupString(GVariant* dictionary, const char* key) {
    const char* s = nullptr;
    if (g_variant_lookup(dictionary, key, "&s", &s) == FALSE) {
        return {};
    }
    return orEmpty(s);
}

std::optional<BannerEvent> fromCall(GDBusMessage* message, std::string_view interface,
                                    std::string_view member, GVariant* body) {
    const std::string_view sender = orEmpty(g_dbus_message_get_sender(message));
    if (interface == kNotifications) {
        if (member == "Notify" && hasSignature(body, "(susssasa{sv}i)") && !sender.empty()) {
            NotifyCall call;
            call.sender = sender;
            call.serial = g_dbus_message_get_serial(message);
            g_variant_get_child(body, 1, "u", &call.replacesId);
            g_variant_get_child(body, 7, "i", &call.expireTimeoutMs);
            call.texts = {plainText(stringAt(body, 0)), plainText(stringAt(body, 3)),
                          plainTextFromMarkup(stringAt(body, 4))};
            return call;
        }
        if (member == "CloseNotification" && hasSignature(body, "(u)")) {
            CloseNotification close;
            g_variant_get_child(body, 0, "u", &close.id);
            return close;
        }
        return std::nullopt;
    }
    if (interface == kGtkNotifications) {
        // The application id and the notification's id name it; the same pair replaces it.
        if (member == "AddNotification" && hasSignature(body, "(ssa{sv})")) {
            GVariant* notification = g_variant_get_child_value(body, 2);
            KeyedAdd add{
                "gtk\n" + std::string(stringAt(body, 0)) + '\n' + std::string(stringAt(body, 1)),
                {plainText(stringAt(body, 0)), plainText(lookupString(notification, "title")),
                 plainText(lookupString(notification, "body"))}};
            g_variant_unref(notification);
            return add;
        }
        if (member == "RemoveNotification" && hasSignature(body, "(ss)")) {
            return KeyedRemove{"gtk\n" + std::string(stringAt(body, 0)) + '\n' +
                               std::string(stringAt(body, 1))};
        }
        return std::nullopt;
    }
    if (interface == kPortalNotification && !sender.empty()) {
        // The portal knows the caller only by its connection.
        if (member == "AddNotification" && hasSignature(body, "(sa{sv})")) {
            GVariant* notification = g_variant_get_child_value(body, 1);
            const std::string_view markupBody = lookupString(notification, "markup-body");
            KeyedAdd add{"portal\n" + std::string(sender) + '\n' + std::string(stringAt(body, 0)),
                         {std::string(), plainText(lookupString(notification, "title")),
                          markupBody.empty() ? plainText(lookupString(notification, "body"))
                                             : plainTextFromMarkup(markupBody)}};
            g_variant_unref(notification);
            return add;
        }
        if (member == "RemoveNotification" && hasSignature(body, "(s)")) {
            return KeyedRemove{"portal\n" + std::string(sender) + '\n' +
                               std::string(stringAt(body, 0))};
        }
    }
    return std::nullopt;
}

} // namespace

std::vector<std::string_view> monitorMatchRules() {
    // Senders are named in the rules where only the daemon or the bus may send: the bus then
    // drops look-alikes from other clients.
    return {
        "type='method_call',interface='org.freedesktop.Notifications',member='Notify'",
        "type='method_call',interface='org.freedesktop.Notifications',member='CloseNotification'",
        "type='method_return',sender='org.freedesktop.Notifications'",
        "type='error',sender='org.freedesktop.Notifications'",
        "type='signal',sender='org.freedesktop.Notifications',"
        "interface='org.freedesktop.Notifications',member='NotificationClosed'",
        "type='method_call',interface='org.gtk.Notifications'",
        "type='method_call',interface='org.freedesktop.portal.Notification'",
        "type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',"
        "member='NameOwnerChanged',arg0='org.freedesktop.Notifications'",
    };
}

std::optional<BannerEvent> bannerEventFromMessage(GDBusMessage* message) {
    GVariant* body = g_dbus_message_get_body(message);
    switch (g_dbus_message_get_message_type(message)) {
    case G_DBUS_MESSAGE_TYPE_METHOD_CALL:
        return fromCall(message, orEmpty(g_dbus_message_get_interface(message)),
                        orEmpty(g_dbus_message_get_member(message)), body);
    case G_DBUS_MESSAGE_TYPE_METHOD_RETURN:
    case G_DBUS_MESSAGE_TYPE_ERROR: {
        const std::string_view destination = orEmpty(g_dbus_message_get_destination(message));
        if (destination.empty()) {
            return std::nullopt;
        }
        NotifyReply reply{std::string(destination), g_dbus_message_get_reply_serial(message),
                          std::nullopt};
        if (g_dbus_message_get_message_type(message) == G_DBUS_MESSAGE_TYPE_METHOD_RETURN) {
            if (!hasSignature(body, "(u)")) {
                return std::nullopt; // the reply to some other call
            }
            std::uint32_t id = 0;
            g_variant_get_child(body, 0, "u", &id);
            reply.id = id;
        }
        return reply;
    }
    case G_DBUS_MESSAGE_TYPE_SIGNAL: {
        const std::string_view interface = orEmpty(g_dbus_message_get_interface(message));
        const std::string_view member = orEmpty(g_dbus_message_get_member(message));
        if (interface == kNotifications && member == "NotificationClosed" &&
            hasSignature(body, "(uu)")) {
            CloseNotification close;
            g_variant_get_child(body, 0, "u", &close.id);
            return close;
        }
        if (interface == "org.freedesktop.DBus" && member == "NameOwnerChanged" &&
            orEmpty(g_dbus_message_get_sender(message)) == "org.freedesktop.DBus" &&
            hasSignature(body, "(sss)") && stringAt(body, 0) == kNotifications) {
            return DaemonChanged{};
        }
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace mirelo::banner
