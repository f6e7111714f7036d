// SPDX-License-Identifier: MIT
#include "platform/linux/banner/BannerStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirelo::banner {
namespace {

using namespace std::chrono_literals;
using Clock = BannerStore::Clock;
constexpr const char* kServer = "org.freedesktop.Notifications";

class BannerStoreTest : public ::testing::Test {
protected:
    // A client's Notify call and the daemon's reply with `id`.
    void notify(const std::string& summary, std::uint32_t id, std::int32_t timeoutMs = 0,
                std::uint32_t replacesId = 0) {
        const std::uint32_t serial = nextSerial++;
        store.apply(
            NotifyCall{":1.7", kServer, serial, replacesId, {"app", summary, "body"}, timeoutMs},
            now);
        store.apply(NotifyReply{":1.2", ":1.7", serial, id}, now);
    }
    std::vector<std::string> summaries() {
        std::vector<std::string> out;
        for (const auto& texts : store.openBanners(now)) {
            out.push_back(texts->summary);
        }
        return out;
    }

    BannerStore store;
    Clock::time_point now{};
    std::uint32_t nextSerial = 10;
};

TEST_F(BannerStoreTest, ClosingRemovesTheBannerWithThatIdOnly) {
    notify("first", 1);
    notify("second", 2);
    notify("third", 3);
    EXPECT_EQ(summaries(), (std::vector<std::string>{"first", "second", "third"}));
    store.apply(CloseNotification{kServer, 2}, now);
    EXPECT_EQ(summaries(), (std::vector<std::string>{"first", "third"}));
    store.apply(NotificationClosed{":1.2", 42}, now);
    EXPECT_EQ(summaries(), (std::vector<std::string>{"first", "third"}));
}

TEST_F(BannerStoreTest, ABannerShowsBeforeItsReplyAndAnErrorReplyRemovesIt) {
    store.apply(NotifyCall{":1.7", kServer, 5, 0, {"app", "waiting", "body"}, 0}, now);
    EXPECT_EQ(summaries(), std::vector<std::string>{"waiting"});
    // Another client's call with the same serial is not this one.
    store.apply(NotifyReply{":1.2", ":1.8", 5, std::nullopt}, now);
    EXPECT_EQ(summaries(), std::vector<std::string>{"waiting"});
    store.apply(NotifyReply{":1.2", ":1.7", 5, std::nullopt}, now);
    EXPECT_TRUE(summaries().empty());
}

TEST_F(BannerStoreTest, ACallAndItsReplySeenTwiceAreOneBanner) {
    // A message may reach the store twice (an old and a new monitor connection); one banner.
    const NotifyCall call{":1.7", kServer, 5, 0, {"app", "once", "body"}, 0};
    store.apply(call, now);
    store.apply(call, now);
    store.apply(NotifyReply{":1.2", ":1.7", 5, 3U}, now);
    store.apply(NotifyReply{":1.2", ":1.7", 5, 3U}, now);
    EXPECT_EQ(summaries(), std::vector<std::string>{"once"});
    store.apply(CloseNotification{kServer, 3}, now);
    EXPECT_TRUE(summaries().empty());
}

TEST_F(BannerStoreTest, ReplacingKeepsThePlaceAndRestartsTheTimeout) {
    notify("first", 1, 5000);
    notify("second", 2);
    now += 4s;
    notify("first, again", 1, 5000, 1);
    EXPECT_EQ(summaries(), (std::vector<std::string>{"first, again", "second"}));
    now += 4s; // 8 s after the first Notify, 4 s after the replacement
    EXPECT_EQ(summaries(), (std::vector<std::string>{"first, again", "second"}));
    now += 1s;
    EXPECT_EQ(summaries(), std::vector<std::string>{"second"});
}

TEST_F(BannerStoreTest, ReplacingAnUnknownIdAddsAndTheIdNamesOneBannerOnly) {
    notify("new", 7, 0, 99); // the banner to replace is not known: a new one
    EXPECT_EQ(summaries(), std::vector<std::string>{"new"});
    // A daemon that hands out an id again (it was restarted unseen): the older holder goes.
    notify("newer", 7);
    EXPECT_EQ(summaries(), std::vector<std::string>{"newer"});
}

TEST_F(BannerStoreTest, BannersExpireAfterTheirTimeout) {
    struct ExpiryCase {
        const char* name;
        std::int32_t timeoutMs;
        Clock::duration stillOpen;
        std::optional<Clock::duration> gone;
    };
    const ExpiryCase kCases[] = {
        {"milliseconds given", 300, 299ms, 300ms},
        {"the daemon's default", -1, 9999ms, 10s},
        {"any other negative value", -5, 9999ms, 10s},
        {"until closed", 0, 24h, std::nullopt},
    };
    for (const ExpiryCase& c : kCases) {
        SCOPED_TRACE(c.name);
        store.clear();
        const Clock::time_point start = now;
        notify("banner", 1, c.timeoutMs);
        now = start + c.stillOpen;
        EXPECT_EQ(store.openBanners(now).size(), 1U);
        if (c.gone) {
            now = start + *c.gone;
            EXPECT_TRUE(store.openBanners(now).empty());
        }
    }
}

TEST_F(BannerStoreTest, KeepsTheNewestHundred) {
    for (std::uint32_t id = 1; id <= 250; ++id) {
        notify("banner " + std::to_string(id), id);
    }
    const auto open = summaries();
    ASSERT_EQ(open.size(), BannerStore::kMaxOpen);
    EXPECT_EQ(open.front(), "banner 151");
    EXPECT_EQ(open.back(), "banner 250");
    // The same holds for calls that never get a reply.
    for (std::uint32_t serial = 1000; serial < 1300; ++serial) {
        store.apply(NotifyCall{":1.9", kServer, serial, 0, {"app", "unanswered", "body"}, 0}, now);
    }
    EXPECT_EQ(store.size(), BannerStore::kMaxOpen);
}

TEST_F(BannerStoreTest, KeyedBannersReplaceByKeyAndOutliveADaemonChange) {
    notify("daemon's", 1);
    store.apply(KeyedAdd{"gtk\napp\nx", {"app", "keyed", "body"}}, now);
    store.apply(KeyedAdd{"gtk\napp\ny", {"app", "other", "body"}}, now);
    store.apply(KeyedAdd{"gtk\napp\nx", {"app", "keyed, again", "body"}}, now);
    EXPECT_EQ(summaries(), (std::vector<std::string>{"daemon's", "keyed, again", "other"}));
    store.apply(DaemonChanged{"", ":1.3"}, now); // a name newly taken ends nothing
    EXPECT_EQ(summaries(), (std::vector<std::string>{"daemon's", "keyed, again", "other"}));
    store.apply(DaemonChanged{":1.3", ":1.4"}, now);
    EXPECT_EQ(summaries(), (std::vector<std::string>{"keyed, again", "other"}));
    store.apply(KeyedRemove{"gtk\napp\ny"}, now);
    EXPECT_EQ(summaries(), std::vector<std::string>{"keyed, again"});
    now += BannerStore::kDefaultTimeout;
    EXPECT_TRUE(summaries().empty());
}

} // namespace
} // namespace mirelo::banner
