// SPDX-License-Identifier: MIT
#include "platform/sim/SimPlatform.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace mirelo {
namespace {

TEST(SimUserNotifications, CompletionsRunLaterAndTheUsersAnswerIsKept) {
    // The scripted answer is refusal, with "declined" as the error.
    SimPlatform sim;
    sim.notifications.setAuthorizationAnswer(false, "declined");
    std::vector<std::string> answers;
    // The status query is answered only on runPending, and the answer comes out as "not
    // determined" because no request had been answered when it was made.
    sim.notifications.getAuthorizationStatus([&](AuthorizationStatus status) {
        answers.push_back(status == AuthorizationStatus::NotDetermined ? "not determined" : "?");
    });
    const auto onAnswer = [&](bool granted, const std::optional<std::string>& error) {
        answers.push_back(std::string(granted ? "granted" : "refused") + "/" +
                          error.value_or("no error"));
    };
    sim.notifications.requestAuthorization({.alert = true, .sound = true}, onAnswer);
    // Nothing runs until runPending. The first request gets the scripted error; the second gets
    // the kept refusal with no error.
    sim.notifications.requestAuthorization({.alert = true, .sound = true}, onAnswer);
    EXPECT_TRUE(answers.empty());

    sim.mainLoop.runPending();
    EXPECT_EQ(answers,
              (std::vector<std::string>{"not determined", "refused/declined", "refused/no error"}));
    EXPECT_EQ(sim.notifications.authorizationStatus(), AuthorizationStatus::Denied);
    // Both requests are recorded, though the answer was given only once.
    EXPECT_EQ(sim.notifications.authorizationRequests().size(), 2U);
}

TEST(SimAccessibility, ReadsAnswerAsScriptedAndAreCounted) {
    SimAccessibility access;
    const auto app = access.addNotificationCenter();
    // Title answers with a string and Help fails with the scripted error; every other attribute
    // has no value.
    app->set(kAXTitleAttribute, "Centre").fail(kAXHelpAttribute, kAXErrorFailure);

    struct Case {
        const char* name;
        bool trusted;
        std::string_view attribute;
        AXAttributeRead want;
    };
    const Case kCases[] = {
        {"string", true, kAXTitleAttribute, {kAXErrorSuccess, std::string("Centre")}},
        {"scripted failure", true, kAXHelpAttribute, {kAXErrorFailure, std::monostate{}}},
        {"never set", true, kAXValueAttribute, {kAXErrorNoValue, std::monostate{}}},
        {"untrusted", false, kAXTitleAttribute, {kAXErrorAPIDisabled, std::monostate{}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Set on every case, so an untrusted case cannot carry over into the next one.
        access.setTrusted(c.trusted);
        const AXAttributeRead read = access.copyAttributeValue(app, c.attribute);
        EXPECT_EQ(read.error, c.want.error);
        EXPECT_EQ(read.value, c.want.value);
    }
    // All four reads count, the untrusted one included. Title was read in both the "string" and
    // "untrusted" cases, hence 2 both overall and on the element.
    EXPECT_EQ(access.attributeReads(), 4);
    EXPECT_EQ(access.attributeReads(kAXTitleAttribute), 2);
    EXPECT_EQ(app->readCount(kAXTitleAttribute), 2);
    EXPECT_EQ(app->readCount(kAXDescriptionAttribute), 0);
}

} // namespace
} // namespace mirelo
