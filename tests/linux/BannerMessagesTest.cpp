// SPDX-License-Identifier: MIT
#include "platform/linux/banner/BannerText.h"
#include "platform/linux/banner/BusMonitorMessages.h"
#include "platform/linux/glib/GLibPtr.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mirelo::banner {
namespace {

// Checks the two readers of monitored D-Bus messages: bannerEventFromMessage, which turns a
// notification call, reply or signal into a BannerEvent or into nothing, and
// notifyWithoutActionsAndHints, which takes a serialized Notify call and returns it with its
// actions and hints emptied. Helpers build GDBus messages as a monitor would see them, held by the
// Message pointer that unrefs them on destruction. wire and parse move messages to and from bytes
// in a chosen byte order. Table-driven cases compare each message's event with the expected one.
// The reducer tests check that reduced calls decode to the same event as their originals,
// including after every truncation and many single-byte changes.
struct MessageDeleter {
    void operator()(GDBusMessage* message) const { g_object_unref(message); }
};
using Message = std::unique_ptr<GDBusMessage, MessageDeleter>;

// A call as a client on the bus sends it: sender :1.7, serial 12.
Message call(const char* interface, const char* member, GVariant* body,
             const char* sender = ":1.7") {
    // The sender ":1.7" and serial 12 set here reappear in the expected events, as in
    // NotifyCall{":1.7", kFdo, 12, ...}; a null body or sender is left unset so cases can test
    // their absence.
    Message m(g_dbus_message_new_method_call("org.freedesktop.Notifications",
                                             "/org/freedesktop/Notifications", interface, member));
    if (body != nullptr) {
        g_dbus_message_set_body(m.get(), body);
    }
    if (sender != nullptr) {
        g_dbus_message_set_sender(m.get(), sender);
    }
    g_dbus_message_set_serial(m.get(), 12);
    return m;
}

Message signal(const char* sender, const char* interface, const char* member, GVariant* body) {
    // Unlike call, a sender is always set here, because signal cases vary it to tell the bus's own
    // signals from a client's.
    Message m(g_dbus_message_new_signal("/org/freedesktop/Notifications", interface, member));
    g_dbus_message_set_body(m.get(), body);
    g_dbus_message_set_sender(m.get(), sender);
    return m;
}

GVariant* notifyBody(const char* summary, const char* body, std::uint32_t replacesId = 0,
                     std::int32_t timeout = -1) {
    // The full Notify argument list, signature (susssasa{sv}i): app name "Mail", replaces id,
    // empty icon, summary, body, no actions, no hints and the timeout, -1 by default.
    return g_variant_new("(susss@as@a{sv}i)", "Mail", replacesId, "", summary, body,
                         g_variant_new_strv(nullptr, 0),
                         g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0), timeout);
}

GVariant* dictionary(std::initializer_list<std::pair<const char*, GVariant*>> entries) {
    GVariantBuilder builder;
    // The builder takes floating variants from g_variant_new_* as they are; with no entries it
    // yields an empty dictionary, which the missing-timeout case uses.
    g_variant_builder_init(&builder, G_VARIANT_TYPE("a{sv}"));
    for (const auto& [key, value] : entries) {
        g_variant_builder_add(&builder, "{sv}", key, value);
    }
    return g_variant_builder_end(&builder);
}

constexpr const char* kFdo = "org.freedesktop.Notifications";
constexpr const char* kGtk = "org.gtk.Notifications";
constexpr const char* kPortal = "org.freedesktop.portal.Notification";

struct Case {
    const char* name;
    std::function<Message()> message;
    // A want of std::nullopt means the message must produce no event at all.
    std::optional<BannerEvent> want;
};

TEST(BannerMessages, EventsAreReadOnlyFromTheRightSignature) {
    const Case kCases[] = {
        {"Notify, body markup stripped",
         [] {
             // Markup and entities are stripped from the body, giving "Your code is 482913 &
             // more", while the next case shows the summary kept as written; replaces id 3 and
             // timeout 5000 pass through.
             return call(kFdo, "Notify",
                         notifyBody("Sign-in", "Your code is <b>482913</b> &amp; more", 3, 5000));
         },
         NotifyCall{":1.7", kFdo, 12, 3, {"Mail", "Sign-in", "Your code is 482913 & more"}, 5000}},
        {"Notify, summary kept as written",
         [] { return call(kFdo, "Notify", notifyBody("<b>Code</b>", "")); },
         NotifyCall{":1.7", kFdo, 12, 0, {"Mail", "<b>Code</b>", ""}, -1}},
        {"Notify without its timeout",
         [] {
             // The same arguments without the trailing timeout: signature (susssasa{sv}) is one
             // argument short, so no event.
             return call(kFdo, "Notify",
                         g_variant_new("(susss@as@a{sv})", "Mail", 0U, "", "s", "b",
                                       g_variant_new_strv(nullptr, 0), dictionary({})));
         },
         std::nullopt},
        {"Notify without arguments", [] { return call(kFdo, "Notify", nullptr); }, std::nullopt},
        {"Notify without a sender",
         [] { return call(kFdo, "Notify", notifyBody("s", "b"), nullptr); }, std::nullopt},
        {"CloseNotification",
         [] { return call(kFdo, "CloseNotification", g_variant_new("(u)", 4U)); },
         CloseNotification{kFdo, 4}},
        {"CloseNotification with a string",
         [] { return call(kFdo, "CloseNotification", g_variant_new("(s)", "4")); }, std::nullopt},
        {"another method", [] { return call(kFdo, "GetCapabilities", nullptr); }, std::nullopt},
        {"NotificationClosed",
         [] { return signal(":1.5", kFdo, "NotificationClosed", g_variant_new("(uu)", 9U, 2U)); },
         NotificationClosed{":1.5", 9}},
        {"NotificationClosed without a reason",
         [] { return signal(":1.5", kFdo, "NotificationClosed", g_variant_new("(u)", 9U)); },
         std::nullopt},
        {"the daemon changed hands",
         [] {
             // Arguments are (name, old owner, new owner); for the notification name sent by the
             // bus itself they become DaemonChanged{":1.5", ""}, the old and new owners.
             return signal("org.freedesktop.DBus", "org.freedesktop.DBus", "NameOwnerChanged",
                           g_variant_new("(sss)", kFdo, ":1.5", ""));
         },
         DaemonChanged{":1.5", ""}},
        {"some other name changed hands",
         [] {
             // A change of owner for any other name yields no event.
             return signal("org.freedesktop.DBus", "org.freedesktop.DBus", "NameOwnerChanged",
                           g_variant_new("(sss)", "org.example.Other", ":1.5", ""));
         },
         std::nullopt},
        {"a client's look-alike of the bus's signal",
         [] {
             // The same body from a client connection is ignored, so only the bus's own signal is
             // read as a change of owner.
             return signal(":1.9", "org.freedesktop.DBus", "NameOwnerChanged",
                           g_variant_new("(sss)", kFdo, ":1.5", ""));
         },
         std::nullopt},
        {"GTK notification",
         [] {
             // GTK's AddNotification carries (app id, notification id, a{sv}); the key joins
             // "gtk", app id and id with newlines, and the body keeps its markup, unlike a Notify
             // body.
             return call(kGtk, "AddNotification",
                         g_variant_new("(ss@a{sv})", "org.example.Mail", "n1",
                                       dictionary({{"title", g_variant_new_string("Sign-in")},
                                                   {"body", g_variant_new_string("<b>1</b>")}})));
         },
         KeyedAdd{"gtk\norg.example.Mail\nn1", {"org.example.Mail", "Sign-in", "<b>1</b>"}}},
        {"GTK notification with a title that is no string",
         [] {
             // A title of the wrong type still yields an event, with title and body both left
             // empty.
             return call(kGtk, "AddNotification",
                         g_variant_new("(ss@a{sv})", "org.example.Mail", "n1",
                                       dictionary({{"title", g_variant_new_int32(7)}})));
         },
         KeyedAdd{"gtk\norg.example.Mail\nn1", {"org.example.Mail", "", ""}}},
        {"GTK withdrawal",
         [] {
             // The removal's key equals the key of the add above.
             return call(kGtk, "RemoveNotification",
                         g_variant_new("(ss)", "org.example.Mail", "n1"));
         },
         KeyedRemove{"gtk\norg.example.Mail\nn1"}},
        {"portal notification with a markup body",
         [] {
             // Portal calls carry no app id, so the key uses the caller's unique name instead;
             // markup-body wins over body and is stripped to "482913".
             return call(kPortal, "AddNotification",
                         g_variant_new(
                             "(s@a{sv})", "n1",
                             dictionary({{"title", g_variant_new_string("Sign-in")},
                                         {"body", g_variant_new_string("plain")},
                                         {"markup-body", g_variant_new_string("<i>482913</i>")}})));
         },
         KeyedAdd{"portal\n:1.7\nn1", {"", "Sign-in", "482913"}}},
        {"portal withdrawal",
         [] { return call(kPortal, "RemoveNotification", g_variant_new("(s)", "n1")); },
         KeyedRemove{"portal\n:1.7\nn1"}},
    };
    // Each message is built fresh inside the loop and freed at the end of its iteration.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const Message m = c.message();
        EXPECT_EQ(bannerEventFromMessage(m.get()), c.want);
    }
}

TEST(BannerMessages, RepliesPairWithTheCallerAndItsSerial) {
    const Message notify = call(kFdo, "Notify", notifyBody("s", "b"));
    // GDBus addresses the reply to the call's sender and copies its serial, so the event pairs
    // replier :1.5, caller :1.7, serial 12 and the returned id 31.
    const Message reply(g_dbus_message_new_method_reply(notify.get()));
    g_dbus_message_set_body(reply.get(), g_variant_new("(u)", 31U));
    g_dbus_message_set_sender(reply.get(), ":1.5");
    EXPECT_EQ(bannerEventFromMessage(reply.get()),
              BannerEvent(NotifyReply{":1.5", ":1.7", 12, 31U}));

    // An error reply pairs the same way but carries no id.
    const Message error(g_dbus_message_new_method_error(notify.get(), "org.example.Error", "no"));
    g_dbus_message_set_sender(error.get(), ":1.5");
    EXPECT_EQ(bannerEventFromMessage(error.get()),
              BannerEvent(NotifyReply{":1.5", ":1.7", 12, std::nullopt}));

    // A return with four strings and no sender yields no event.
    const Message information(g_dbus_message_new_method_reply(notify.get()));
    g_dbus_message_set_body(information.get(), g_variant_new("(ssss)", "d", "v", "1", "1.2"));
    EXPECT_EQ(bannerEventFromMessage(information.get()), std::nullopt);
}

TEST(BannerMessages, AMegabyteBodyIsCut) {
    // A body of 1,048,576 bytes still yields a NotifyCall, its body cut to exactly kMaxTextBytes.
    const std::string body(std::size_t{1024} * 1024, 'x');
    const Message m = call(kFdo, "Notify", notifyBody("s", body.c_str()));
    const auto event = bannerEventFromMessage(m.get());
    ASSERT_TRUE(event && std::holds_alternative<NotifyCall>(*event));
    EXPECT_EQ(std::get<NotifyCall>(*event).texts.body.size(), kMaxTextBytes);
}

TEST(BannerMessages, AnApplicationNameIsKeptWholeUpToTheLimitAndCutPastIt) {
    struct NameCase {
        const char* name;
        std::string application;
        std::size_t wantBytes;
    };
    std::string tenThousand;
    // Each é takes two bytes in UTF-8, so 10,000 of them make 20,000 bytes; that name is kept
    // whole while 100,000 single-byte x's are cut, so the test needs kMaxTextBytes to be at least
    // 20,000 and at most 100,000.
    for (int i = 0; i < 10'000; ++i) {
        tenThousand += "\xc3\xa9"; // é
    }
    const NameCase kCases[] = {
        {"ten thousand characters", tenThousand, tenThousand.size()},
        {"a hundred thousand bytes", std::string(100'000, 'x'), kMaxTextBytes},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Message m =
            call(kFdo, "Notify",
                 g_variant_new("(susss@as@a{sv}i)", c.application.c_str(), 0U, "", "s", "b",
                               g_variant_new_strv(nullptr, 0),
                               g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0), -1));
        const auto event = bannerEventFromMessage(m.get());
        ASSERT_TRUE(event && std::holds_alternative<NotifyCall>(*event));
        const std::string& kept = std::get<NotifyCall>(*event).texts.appName;
        EXPECT_EQ(kept.size(), c.wantBytes);
        // The kept name is a prefix of what was sent: cutting keeps the leading bytes.
        EXPECT_EQ(kept, c.application.substr(0, c.wantBytes));
    }
}

// The message as the bus carries it, in `order`.
std::string wire(GDBusMessage* message, GDBusMessageByteOrder order) {
    // The byte order is set on the message itself, so a later wire call with another order encodes
    // it again in that order.
    g_dbus_message_set_byte_order(message, order);
    gsize size = 0;
    guchar* data = g_dbus_message_to_blob(message, &size, G_DBUS_CAPABILITY_FLAGS_NONE, nullptr);
    std::string out(reinterpret_cast<const char*>(data), size);
    g_free(data);
    return out;
}

Message parse(const std::string& blob) {
    // Returns an empty Message when the bytes do not parse, which callers check with ASSERT_TRUE.
    return Message(
        g_dbus_message_new_from_blob(reinterpret_cast<guchar*>(const_cast<char*>(blob.data())),
                                     blob.size(), G_DBUS_CAPABILITY_FLAGS_NONE, nullptr));
}

GVariant* image(std::size_t bytes) {
    auto* pixels = static_cast<guchar*>(g_malloc0(bytes));
    // Shapes image-data as (iiibiiay): width 16, height bytes/64, rowstride 64, alpha, 8 bits, 4
    // channels, so 16 pixels of 4 bytes fill each 64-byte row; 65,536 bytes give 1,024 rows. The
    // zeroed buffer goes to the variant, which frees it with g_free.
    return g_variant_new(
        "(iiibii@ay)", 16, static_cast<int>(bytes / 64), 64, TRUE, 8, 4,
        g_variant_new_from_data(G_VARIANT_TYPE("ay"), pixels, bytes, TRUE, g_free, pixels));
}

TEST(BannerMessages, ANotifyCallLosesItsActionsAndHintsAndNothingElse) {
    struct NotifyCase {
        const char* name;
        std::function<GVariant*()> body;
    };
    // Texts of lengths that leave each padding its own size before the actions.
    const NotifyCase kCases[] = {
        {"nothing but texts", [] { return notifyBody("Sign-in", "Your code is 482913", 3, 0); }},
        {"empty texts", [] { return notifyBody("", "", 0, -1); }},
        {"actions, hints and an image",
         [] {
             // A null-terminated list, which g_variant_new_strv reads to its end when given length
             // -1.
             const char* actions[] = {"default", "Open", "copy", "Copy", nullptr};
             return g_variant_new("(susss@as@a{sv}i)", "Bank", 9U, "bank-icon", "Code",
                                  "<b>551902</b> is yours", g_variant_new_strv(actions, -1),
                                  dictionary({{"urgency", g_variant_new_byte(2)},
                                              {"image-data", image(std::size_t{64} * 1024)},
                                              {"desktop-entry", g_variant_new_string("bank")}}),
                                  7000);
         }},
        {"texts of every length mod 8 after hints",
         [] {
             return g_variant_new("(susss@as@a{sv}i)", "A", 1U, "ab", "abc", "abcdefg",
                                  g_variant_new_strv(nullptr, 0),
                                  dictionary({{"x", g_variant_new_int32(1)}}), 12);
         }},
    };
    for (const NotifyCase& c : kCases) {
        // Both byte orders, so the reducer has to read lengths in the message's own order and not
        // the host's.
        for (const GDBusMessageByteOrder order :
             {G_DBUS_MESSAGE_BYTE_ORDER_LITTLE_ENDIAN, G_DBUS_MESSAGE_BYTE_ORDER_BIG_ENDIAN}) {
            SCOPED_TRACE(std::string(c.name) +
                         (order == G_DBUS_MESSAGE_BYTE_ORDER_BIG_ENDIAN ? ", big-endian" : ""));
            const Message original = call(kFdo, "Notify", c.body());
            const std::optional<std::string> slim =
                notifyWithoutActionsAndHints(wire(original.get(), order));
            ASSERT_TRUE(slim);
            const Message reduced = parse(*slim);
            ASSERT_TRUE(reduced);
            // The reduced call must decode to exactly the event of the original.
            EXPECT_EQ(bannerEventFromMessage(reduced.get()),
                      bannerEventFromMessage(original.get()));
            GVariant* was = g_dbus_message_get_body(original.get());
            GVariant* is = g_dbus_message_get_body(reduced.get());
            // In Notify's signature, arguments 0 to 4 are app name, replaces id, icon, summary and
            // body, 5 and 6 are actions and hints, and 7 is the timeout.
            constexpr std::size_t kKept[] = {0, 1, 2, 3, 4, 7};
            constexpr std::size_t kEmptied[] = {5, 6};
            for (const std::size_t child : kKept) {
                const glib::VariantPtr a(g_variant_get_child_value(was, child));
                const glib::VariantPtr b(g_variant_get_child_value(is, child));
                EXPECT_TRUE(g_variant_equal(a.get(), b.get())) << "argument " << child;
            }
            for (const std::size_t child : kEmptied) {
                const glib::VariantPtr emptied(g_variant_get_child_value(is, child));
                // Emptied means no children: an empty string array and an empty dictionary.
                EXPECT_EQ(g_variant_n_children(emptied.get()), 0U) << "argument " << child;
            }
        }
    }
}

TEST(BannerMessages, OnlyAWholeNotifyCallIsReduced) {
    // A valid Notify call serialized little-endian; several cases below are cut, lengthened or
    // altered copies of it.
    const std::string notify = wire(call(kFdo, "Notify", notifyBody("s", "b")).get(),
                                    G_DBUS_MESSAGE_BYTE_ORDER_LITTLE_ENDIAN);
    std::string longerHints = notify;
    // The hints' length is the last but one word: claim more than the message holds.
    longerHints[longerHints.size() - 8] = 0x40;
    // Each blob is something other than one complete Notify method call on
    // org.freedesktop.Notifications: another member, interface, signature or message type, or
    // bytes missing, extra or inconsistent with the lengths inside.
    const struct {
        const char* name;
        std::string blob;
    } kCases[] = {
        {"another member", wire(call(kFdo, "CloseNotification", g_variant_new("(u)", 3U)).get(),
                                G_DBUS_MESSAGE_BYTE_ORDER_LITTLE_ENDIAN)},
        {"another interface", wire(call(kGtk, "Notify", notifyBody("s", "b")).get(),
                                   G_DBUS_MESSAGE_BYTE_ORDER_LITTLE_ENDIAN)},
        {"another signature", wire(call(kFdo, "Notify", g_variant_new("(sus)", "a", 1U, "b")).get(),
                                   G_DBUS_MESSAGE_BYTE_ORDER_LITTLE_ENDIAN)},
        {"a signal", wire(signal(":1.5", kFdo, "Notify", notifyBody("s", "b")).get(),
                          G_DBUS_MESSAGE_BYTE_ORDER_LITTLE_ENDIAN)},
        {"cut short", notify.substr(0, notify.size() - 1)},
        {"one byte more", notify + '\0'},
        {"hints longer than the message", longerHints},
        {"only a header", notify.substr(0, 16)},
        {"nothing", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Every case must be refused outright rather than reduced in part.
        EXPECT_EQ(notifyWithoutActionsAndHints(c.blob), std::nullopt);
    }
}

// Every truncation of a Notify call, and every byte of it changed in a few ways: whenever the
// result is a well-formed Notify call, the reduced one exists and says the same; whatever the
// bytes, reducing reads nothing outside them (the sanitizers watch).
TEST(BannerMessages, AReducedCallSaysWhatTheWholeCallSays) {
    const char* actions[] = {"default", "Open", nullptr};
    // Actions, hints and a small image give the reducer something to remove in every variant.
    const Message original =
        call(kFdo, "Notify",
             g_variant_new("(susss@as@a{sv}i)", "Bank", 4U, "icon", "Code", "Your code is 482913",
                           g_variant_new_strv(actions, -1),
                           dictionary({{"urgency", g_variant_new_byte(1)},
                                       {"image-data", image(std::size_t{256})}}),
                           5000));
    for (const GDBusMessageByteOrder order :
         {G_DBUS_MESSAGE_BYTE_ORDER_LITTLE_ENDIAN, G_DBUS_MESSAGE_BYTE_ORDER_BIG_ENDIAN}) {
        const std::string blob = wire(original.get(), order);
        std::vector<std::pair<std::string, std::string>> variants; // what was done, bytes
        // Every prefix, from the empty string to one byte short of the whole.
        for (std::size_t length = 0; length < blob.size(); ++length) {
            variants.emplace_back("cut to " + std::to_string(length), blob.substr(0, length));
        }
        for (std::size_t at = 0; at < blob.size(); ++at) {
            // Three changes per byte: the lowest bit, the highest bit and all eight bits; with the
            // prefixes, that makes four variants per byte of the blob in each byte order.
            for (const unsigned change : {0x01U, 0x80U, 0xFFU}) {
                std::string changed = blob;
                changed[at] = static_cast<char>(static_cast<unsigned char>(changed[at]) ^ change);
                variants.emplace_back("byte " + std::to_string(at) + " ^ " + std::to_string(change),
                                      std::move(changed));
            }
        }
        int wellFormedCalls = 0;
        for (const auto& [done, bytes] : variants) {
            const std::optional<std::string> slim = notifyWithoutActionsAndHints(bytes);
            // Blobs under 16 bytes are not handed to parse and count as not well formed; 16 bytes
            // is also the length of the "only a header" refusal case.
            const Message whole = bytes.size() >= 16 ? parse(bytes) : nullptr;
            // Well formed: GDBus writes what it read back byte for byte (it reads some malformed
            // messages the bus would never pass on, such as a name with a nul inside).
            const bool wellFormed = whole && wire(whole.get(), order) == bytes;
            // A variant counts only while it is still a Notify method call on
            // org.freedesktop.Notifications with the full signature; only then must the reducer
            // succeed.
            const bool wholeIsNotify =
                wellFormed && g_strcmp0(g_dbus_message_get_member(whole.get()), "Notify") == 0 &&
                g_strcmp0(g_dbus_message_get_interface(whole.get()), kFdo) == 0 &&
                g_dbus_message_get_message_type(whole.get()) == G_DBUS_MESSAGE_TYPE_METHOD_CALL &&
                g_strcmp0(g_dbus_message_get_signature(whole.get()), "susssasa{sv}i") == 0;
            if (!wholeIsNotify) {
                if (slim) {
                    static_cast<void>(parse(*slim)); // whatever it says, it is read safely
                }
                continue;
            }
            ++wellFormedCalls;
            ASSERT_TRUE(slim) << "a well-formed Notify call was left whole: " << done;
            const Message reduced = parse(*slim);
            ASSERT_TRUE(reduced) << done;
            // The reduced call is compared with the changed whole call, not the original, since a
            // flipped byte can alter a text or a number.
            EXPECT_EQ(bannerEventFromMessage(reduced.get()), bannerEventFromMessage(whole.get()))
                << done;
        }
        EXPECT_GT(wellFormedCalls, 100); // many changed calls were still well formed
    }
}

} // namespace
} // namespace mirelo::banner
