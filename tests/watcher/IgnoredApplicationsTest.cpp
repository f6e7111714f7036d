// SPDX-License-Identifier: MIT
#include "watcher/NotificationWatcher.h"

#include "WatcherTestSupport.h"

#include <set>

namespace mirelo::test {
namespace {

// A watcher whose banners name their application, with a list of ignored ones the case may
// change while it runs.
class IgnoredApplicationsTest : public WatcherTest {
protected:
    void SetUp() override {
        watcher->isApplicationIgnored = [this](const std::string& application) {
            return ignored.contains(application);
        };
        watcher->onApplicationSeen = [this](const std::string& application) {
            seen.push_back(application);
        };
        watcher->onOTPDetectedFrom = [this](const std::string& code, const std::string&,
                                            const std::string& application) {
            from.emplace_back(code, application);
        };
        startWatcher();
    }

    // Adds a banner window of `application` (none: the source does not say) in front of the
    // banners on screen.
    std::shared_ptr<SimElement> post(std::optional<std::string> application,
                                     const std::vector<std::string>& texts) {
        auto window = std::make_shared<SimElement>();
        for (const auto& text : texts) {
            window->addText(text);
        }
        if (application) {
            window->set(kBannerApplicationAttribute, *application);
        }
        const AXAttributeRead read = ax.copyAttributeValue(center, kAXWindowsAttribute);
        auto windows = read.error == kAXErrorSuccess
                           ? std::get<std::vector<AXElementRef>>(read.value)
                           : std::vector<AXElementRef>{};
        windows.insert(windows.begin(), window);
        center->set(kAXWindowsAttribute, std::move(windows));
        return window;
    }

    std::set<std::string, std::less<>> ignored;
    std::vector<std::string> seen;
    std::vector<std::pair<std::string, std::string>> from;
};

TEST_F(IgnoredApplicationsTest, AnIgnoredApplicationsBannerIsNeverSearched) {
    ignored = {"Chat"};
    post("Chat", {"Chat", "Your verification code is 482913"});
    tick();
    EXPECT_TRUE(reports.empty());

    // Still on screen when the list no longer names it: it was there before, so not new.
    ignored.clear();
    tick(2);
    EXPECT_TRUE(reports.empty());

    // Another application's banner beside it is searched on its own.
    post("Bank", {"Bank", "Your verification code is 551902"});
    tick();
    EXPECT_EQ(codes(), std::vector<std::string>{"551902"});
    EXPECT_EQ(from, (std::vector<std::pair<std::string, std::string>>{{"551902", "Bank"}}));
}

TEST_F(IgnoredApplicationsTest, TheNextNewBannerGivesTheCodeInTheIgnoredOnesPlace) {
    ignored = {"Chat"};
    // Both new in one read: the newest, ignored, is passed over, and the older one's code is
    // the one found.
    post("Mail", {"Mail", "Your verification code is 551902"});
    post("Chat", {"Chat", "Your verification code is 482913"});
    tick();
    EXPECT_EQ(from, (std::vector<std::pair<std::string, std::string>>{{"551902", "Mail"}}));
    EXPECT_EQ(seen, (std::vector<std::string>{"Chat", "Mail"}));
}

TEST_F(IgnoredApplicationsTest, ApplicationsSeenAreToldOncePerBannerAndOnlyWhenKnown) {
    post("Chat", {"Chat", "See you at 1757"});
    tick(3); // on screen for three reads: told once
    post(std::nullopt, {"Some banner"});
    post("", {"Another banner"});
    tick();
    EXPECT_EQ(seen, std::vector<std::string>{"Chat"});

    // A banner whose source does not say its application is searched as before.
    ignored = {""};
    post(std::nullopt, {"Your verification code is 739204"});
    tick();
    EXPECT_EQ(from, (std::vector<std::pair<std::string, std::string>>{{"739204", ""}}));
}

} // namespace
} // namespace mirelo::test
