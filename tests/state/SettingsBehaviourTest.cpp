// SPDX-License-Identifier: MIT
// The settings at work: ignored applications, and the clipboard cleared after a copy.

#include "state/AppState.h"

#include "StateTestSupport.h"

namespace mirelo::test {
namespace {

// A banner window of `application` whose children carry `texts`.
void showBannerOf(SimElement& centre, const std::string& application,
                  std::initializer_list<const char*> texts) {
    const auto window = centre.addWindow();
    window->set(kBannerApplicationAttribute, application);
    for (const char* text : texts) {
        window->addText(text);
    }
}

TEST_F(StateTest, AnIgnoredApplicationsCodeIsNotCopiedAndEveryApplicationIsSeen) {
    launch(/*trusted=*/true);
    EXPECT_TRUE(state->bannerSendersKnown());
    state->setApplicationIgnored("Chatterly", true);
    showBannerOf(*centre, "Chatterly", {"Chatterly", "Your verification code is 482913"});
    advance(1.5);
    advance(0);
    EXPECT_TRUE(state->recentOTPs().empty());
    EXPECT_TRUE(sim.pasteboard.writes().empty());

    showBannerOf(*centre, "Westmoor Bank", {"Your verification code is 551902"});
    advance(1.5);
    advance(0);
    ASSERT_EQ(state->recentOTPs().size(), 1U);
    EXPECT_EQ(state->recentOTPs()[0].application, "Westmoor Bank");
    EXPECT_EQ(sim.pasteboard.item(), markedItem("551902"));
    EXPECT_EQ(state->seenApplications(), (std::vector<std::string>{"Chatterly", "Westmoor Bank"}));
}

TEST(BannerSenders, ASourceThatDoesNotKnowThemSaysSoAndItsCodesHaveNoApplication) {
    SimPlatform sim;
    sim.accessibility.setKnowsBannerSenders(false);
    sim.accessibility.addNotificationCenter()->addWindow()->addText(
        "Your verification code is 482913");
    const auto state = AppState::make(sim.platform());
    EXPECT_FALSE(state->bannerSendersKnown());
    sim.mainLoop.advance(Seconds{1.5});
    sim.mainLoop.advance(Seconds{0});
    ASSERT_EQ(state->recentOTPs().size(), 1U);
    EXPECT_EQ(state->recentOTPs()[0].application, "");
}

// Clearing the clipboard after a copy, in virtual time. Codes are copied at t = 0 (relative to
// the start of the case); `during` runs at t = 5 s, the check at `at` seconds.
TEST(ClipboardClearing, OnlyIfTheClipboardStillHoldsTheCode) {
    struct Case {
        const char* name;
        std::optional<int> clearAfter;
        std::function<void(AppState&, SimPasteboard&)> during;
        double at;
        std::optional<std::string> want; // the text on the clipboard then; nothing: empty
    };
    const auto none = [](AppState&, SimPasteboard&) {};
    const Case kCases[] = {
        {"not yet", 10, none, 9.9, "482913"},
        {"cleared after the time", 10, none, 10, std::nullopt},
        {"after the longest time", 300, none, 300, std::nullopt},
        {"never when off", std::nullopt, none, 600, "482913"},
        {"the user copied something else", 10,
         [](AppState&, SimPasteboard& pasteboard) { pasteboard.copyByAnotherProgram("hello"); }, 10,
         "hello"},
        {"the user copied the same text", 10,
         [](AppState&, SimPasteboard& pasteboard) { pasteboard.copyByAnotherProgram("482913"); },
         10, "482913"},
        {"turned off meanwhile", 10,
         [](AppState& state, SimPasteboard&) { state.setClearClipboardAfter(std::nullopt); }, 300,
         "482913"},
        {"turned off and on again meanwhile", 10,
         [](AppState& state, SimPasteboard&) {
             state.setClearClipboardAfter(std::nullopt);
             state.setClearClipboardAfter(10);
         },
         300, "482913"},
        {"a new time applies to the next copy", 10,
         [](AppState& state, SimPasteboard&) { state.setClearClipboardAfter(60); }, 10,
         std::nullopt},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SimPlatform platform;
        platform.accessibility.addNotificationCenter();
        const auto appState = AppState::make(platform.platform());
        appState->setClearClipboardAfter(c.clearAfter);
        platform.mainLoop.advance(Seconds{2}); // past the start-up follow-up
        appState->addOTP("482913", "Notification");
        EXPECT_EQ(appState->pendingClipboardClears(), c.clearAfter ? 1 : 0);
        platform.mainLoop.advance(Seconds{5});
        c.during(*appState, platform.pasteboard);
        platform.mainLoop.advance(Seconds{c.at - 5});
        EXPECT_EQ(platform.pasteboard.stringForType(kPasteboardTypeString), c.want);
        if (!c.want) {
            EXPECT_TRUE(platform.pasteboard.item().empty()); // the markers go too
        }
    }
}

TEST_F(StateTest, EachCopyClearsOnItsOwnScheduleAndOnlyItsOwnCode) {
    launch(/*trusted=*/true);
    state->setClearClipboardAfter(10);
    advance(2);
    state->addOTP("111222", "Notification");
    advance(4);
    state->addOTP("333444", "Notification"); // t = 4: the first code's clearing has nothing left
    advance(6);                              // t = 10
    EXPECT_EQ(sim.pasteboard.stringForType(kPasteboardTypeString), "333444");
    EXPECT_EQ(state->pendingClipboardClears(), 1);

    // A copy from the list schedules one too, and the second code's clearing finds it replaced.
    state->copyOTP(state->recentOTPs()[1]);
    advance(4); // t = 14
    EXPECT_EQ(sim.pasteboard.stringForType(kPasteboardTypeString), "111222");
    advance(6); // t = 20
    EXPECT_TRUE(sim.pasteboard.item().empty());
    EXPECT_EQ(state->pendingClipboardClears(), 0);
    const std::size_t writes = sim.pasteboard.writes().size();
    advance(600);
    EXPECT_EQ(sim.pasteboard.writes().size(), writes); // nothing more
}

TEST_F(StateTest, AClearingDueAfterTheStateIsGoneDoesNothing) {
    launch(/*trusted=*/true);
    state->setClearClipboardAfter(10);
    state->addOTP("482913", "Notification");
    state.reset();
    advance(10);
    EXPECT_EQ(sim.pasteboard.stringForType(kPasteboardTypeString), "482913");
}

} // namespace
} // namespace mirelo::test
