// SPDX-License-Identifier: MIT
#include "platform/linux/banner/BannerSenders.h"
#include "platform/linux/banner/BannerStore.h"
#include "platform/linux/banner/BusMonitorMessages.h"
#include "platform/linux/glib/GLibPtr.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace mirelo::banner {
namespace {

using namespace std::chrono_literals;
using Message = glib::ObjectPtr<GDBusMessage>;

// Drives BannerSenders, which decides from each event's sender and destination whether it concerns
// the current notification server, its relay, or this program's own connections, together with
// BannerStore, which keeps the banners that admitted events open. Helper functions build messages
// with sender and destination already set as a monitor would see them. The fixture passes each
// message through bannerEventFromMessage, then admit, then apply at its own clock, and reads the
// open banner bodies back. BannerSenders looks up well-known names and this program's connections
// through two callbacks over the fixture's maps. Each test starts by naming the server's owner
// with reset.
constexpr const char* kFdo = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";

// Messages as a monitor receives them: the bus has stamped the sender.

Message notifyCall(const char* sender, const char* destination, std::uint32_t serial,
                   const char* summary, const char* body, std::uint32_t replacesId = 0,
                   std::int32_t timeoutMs = -1) {
    // The destination may be the well-known name or a unique name, as clients address either; app
    // name is notify-send and actions and hints are empty.
    Message m(g_dbus_message_new_method_call(destination, kPath, kFdo, "Notify"));
    g_dbus_message_set_body(
        m.get(), g_variant_new("(susss@as@a{sv}i)", "notify-send", replacesId, "", summary, body,
                               g_variant_new_strv(nullptr, 0),
                               g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0), timeoutMs));
    g_dbus_message_set_sender(m.get(), sender);
    g_dbus_message_set_serial(m.get(), serial);
    return m;
}

Message closeCall(const char* sender, const char* destination, std::uint32_t serial,
                  std::uint32_t id) {
    Message m(g_dbus_message_new_method_call(destination, kPath, kFdo, "CloseNotification"));
    g_dbus_message_set_body(m.get(), g_variant_new("(u)", id));
    g_dbus_message_set_sender(m.get(), sender);
    g_dbus_message_set_serial(m.get(), serial);
    return m;
}

Message reply(const char* sender, const char* destination, std::uint32_t replySerial,
              std::optional<std::uint32_t> id) {
    Message m(g_dbus_message_new());
    // With no id the reply is an error with a generic failure name; either way its reply serial
    // ties it to the call with that serial.
    g_dbus_message_set_message_type(m.get(), id ? G_DBUS_MESSAGE_TYPE_METHOD_RETURN
                                                : G_DBUS_MESSAGE_TYPE_ERROR);
    g_dbus_message_set_reply_serial(m.get(), replySerial);
    if (id) {
        g_dbus_message_set_body(m.get(), g_variant_new("(u)", *id));
    } else {
        g_dbus_message_set_error_name(m.get(), "org.freedesktop.DBus.Error.Failed");
    }
    g_dbus_message_set_sender(m.get(), sender);
    g_dbus_message_set_destination(m.get(), destination);
    return m;
}

Message closedSignal(const char* sender, std::uint32_t id) {
    Message m(g_dbus_message_new_signal(kPath, kFdo, "NotificationClosed"));
    // The reason is fixed at 3; only sender and id vary in these tests.
    g_dbus_message_set_body(m.get(), g_variant_new("(uu)", id, 3U));
    g_dbus_message_set_sender(m.get(), sender);
    return m;
}

Message ownerChanged(const char* oldOwner, const char* newOwner) {
    Message m(g_dbus_message_new_signal("/org/freedesktop/DBus", "org.freedesktop.DBus",
                                        "NameOwnerChanged"));
    g_dbus_message_set_body(m.get(), g_variant_new("(sss)", kFdo, oldOwner, newOwner));
    g_dbus_message_set_sender(m.get(), "org.freedesktop.DBus");
    return m;
}

// The monitor's main side: messages through the sender checks into the open banners.
class BannerSendersTest : public ::testing::Test {
protected:
    BannerSendersTest()
        : senders({[this](const std::string& name) -> std::optional<std::string> {
                       const auto it = owners.find(name);
                       return it != owners.end() ? std::optional(it->second) : std::nullopt;
                   },
                   [this](const std::string& uniqueName) {
                       return ownConnections.contains(uniqueName);
                   }}) {}

    void see(const Message& message) {
        if (const auto event = bannerEventFromMessage(message.get())) {
            // Events that do not parse, or that admit rejects, never reach the store.
            if (senders.admit(*event)) {
                store.apply(*event, now);
            }
        }
    }
    std::vector<std::string> bodies() {
        std::vector<std::string> out;
        // openBanners takes the clock, so banners past their timeout drop out once now advances.
        for (const auto& texts : store.openBanners(now)) {
            out.push_back(texts->body);
        }
        return out;
    }

    std::map<std::string, std::string> owners; // well-known name -> unique name
    std::set<std::string> ownConnections;
    BannerSenders senders;
    BannerStore store;
    // Starts at the clock's epoch; tests advance it by hand.
    BannerStore::Clock::time_point now{};
};

// GNOME Shell 43, as dbus-monitor recorded it: the helper :1.28 owns the name and relays each
// call to the shell :1.3, which answers the helper and signals the close itself. notify-send
// addresses the owner by its unique name.
TEST_F(BannerSendersTest, ARelayingServerKeepsEachBannerOnceAndItsRelayClosesIt) {
    senders.reset(":1.28");
    see(notifyCall(":1.35", ":1.28", 9, "Sign-in", "Your verification code is 482913", 0, 0));
    // The owner forwarding the same call to :1.3 with serial 19 adds no second banner; after this
    // exchange relay() names :1.3.
    see(notifyCall(":1.28", ":1.3", 19, "Sign-in", "Your verification code is 482913", 0, 0));
    see(reply(":1.3", ":1.28", 19, 1U));
    see(reply(":1.28", ":1.35", 9, 1U));
    EXPECT_EQ(senders.relay(), ":1.3");
    EXPECT_EQ(bodies(), std::vector<std::string>{"Your verification code is 482913"});

    // Expiry sends no close: the existing timeout rule ends it.
    see(notifyCall(":1.36", ":1.28", 9, "Expiring", "short", 0, 2000));
    see(notifyCall(":1.28", ":1.3", 29, "Expiring", "short", 0, 2000));
    see(reply(":1.3", ":1.28", 29, 2U));
    see(reply(":1.28", ":1.36", 9, 2U));
    EXPECT_EQ(bodies().size(), 2U);
    now += 2s;
    EXPECT_EQ(bodies(), std::vector<std::string>{"Your verification code is 482913"});

    // replacesId 1 overwrites banner 1's body instead of adding a banner.
    see(notifyCall(":1.37", ":1.28", 9, "Sign-in", "replaced 111111", 1, 0));
    see(notifyCall(":1.28", ":1.3", 39, "Sign-in", "replaced 111111", 1, 0));
    see(reply(":1.3", ":1.28", 39, 1U));
    see(reply(":1.28", ":1.37", 9, 1U));
    EXPECT_EQ(bodies(), std::vector<std::string>{"replaced 111111"});

    // Someone else's signal closes nothing; the shell's does.
    see(closedSignal(":1.99", 1));
    EXPECT_EQ(bodies().size(), 1U);
    see(closedSignal(":1.3", 1));
    EXPECT_TRUE(bodies().empty());
}

TEST_F(BannerSendersTest, OnlyCallsToTheServerCountAndRepliesOnlyFromIt) {
    senders.reset(":1.5");
    struct Case {
        const char* name;
        Message message;
        bool listed;
    };
    const Case kCases[] = {
        {"by the well-known name", notifyCall(":1.40", kFdo, 1, "s", "well-known"), true},
        {"by the owner's unique name", notifyCall(":1.41", ":1.5", 1, "s", "unique"), true},
        {"to another connection", notifyCall(":1.42", ":1.77", 1, "s", "elsewhere"), false},
        {"the server to itself", notifyCall(":1.5", ":1.5", 1, "s", "itself"), false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Cleared between cases so each case sees only its own banner.
        store.clear();
        see(c.message);
        EXPECT_EQ(!bodies().empty(), c.listed);
    }

    store.clear();
    // The call shows its banner before any reply arrives.
    see(notifyCall(":1.40", kFdo, 7, "s", "waiting"));
    // An error reply from a connection other than the server leaves the pending banner in place.
    see(reply(":1.66", ":1.40", 7, std::nullopt)); // an error from a stranger
    EXPECT_EQ(bodies(), std::vector<std::string>{"waiting"});
    see(reply(":1.5", ":1.40", 7, 4U));
    // The id matches, but a close sent to another connection closes nothing.
    see(closeCall(":1.40", ":1.77", 8, 4)); // not to the server: nothing closed
    EXPECT_EQ(bodies(), std::vector<std::string>{"waiting"});
    see(closeCall(":1.40", kFdo, 9, 4));
    EXPECT_TRUE(bodies().empty());
}

TEST_F(BannerSendersTest, OurOwnNotificationIsNotListedButALookAlikeIs) {
    senders.reset(":1.5");
    // The callback reports :1.20 as this program's own connection, so its notification stays
    // unlisted even after the server replies.
    ownConnections = {":1.20"};
    see(notifyCall(":1.20", kFdo, 3, "Verification code copied", "Paste it where you need it."));
    see(reply(":1.5", ":1.20", 3, 8U));
    EXPECT_TRUE(bodies().empty());
    // The same text from :1.21 is listed: filtering goes by connection, not by text.
    see(notifyCall(":1.21", kFdo, 3, "Verification code copied", "Paste it where you need it."));
    see(reply(":1.5", ":1.21", 3, 9U));
    EXPECT_EQ(bodies(), std::vector<std::string>{"Paste it where you need it."});
}

TEST_F(BannerSendersTest, ANewOwnerForgetsTheRelayAndARelayNamedByANameIsResolved) {
    senders.reset(":1.28");
    see(notifyCall(":1.35", ":1.28", 9, "s", "first", 0, 0));
    see(notifyCall(":1.28", ":1.3", 19, "s", "first", 0, 0));
    see(reply(":1.28", ":1.35", 9, 1U));
    // An empty new owner means the server left; its banners close and owner() becomes empty.
    see(ownerChanged(":1.28", ""));
    EXPECT_TRUE(bodies().empty()); // the banners left with their server
    EXPECT_EQ(senders.owner(), std::nullopt);

    owners["org.example.Shell"] = ":1.60";
    // The new owner is learned from the signal alone, with no call to reset.
    see(ownerChanged("", ":1.50"));
    EXPECT_EQ(senders.owner(), ":1.50");
    see(notifyCall(":1.36", kFdo, 9, "s", "second", 0, 0));
    // The owner forwards to the well-known name org.example.Shell, which the owners map resolves
    // to :1.60; that becomes the relay.
    see(notifyCall(":1.50", "org.example.Shell", 4, "s", "second", 0, 0));
    see(reply(":1.50", ":1.36", 9, 1U));
    EXPECT_EQ(senders.relay(), ":1.60");
    see(closedSignal(":1.3", 1)); // the old relay speaks for nobody now
    EXPECT_EQ(bodies(), std::vector<std::string>{"second"});
    see(closedSignal(":1.60", 1));
    EXPECT_TRUE(bodies().empty());

    // Seen twice (by two monitor connections at once), a change of hands ends banners once.
    see(ownerChanged(":1.50", ":1.70"));
    see(notifyCall(":1.37", kFdo, 9, "s", "third", 0, 0));
    // The repeated, identical change leaves "third", which arrived between the two copies, open.
    see(ownerChanged(":1.50", ":1.70"));
    EXPECT_EQ(bodies(), std::vector<std::string>{"third"});
}

} // namespace
} // namespace mirelo::banner
