// SPDX-License-Identifier: MIT
#include "watcher/NotificationWatcher.h"

#include "WatcherTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The banner texts are seen here through the source of the reported code: all texts joined with
// single blanks, in the order they were collected.
namespace mirelo::test {
namespace {

const std::string kCentre(kNotificationCenterIdentifier);

// The centre is the first listed application whose identifier equals kCentre exactly. Applications
// without an identifier are passed over. Only the first match is used: if it has no element,
// nothing is read, even when a later match has banners.
TEST(BannerTextCollection, FindsTheFirstRunningApplicationWithTheCentresIdentifier) {
    struct Case {
        const char* name;
        std::function<void(SimAccessibility&)> setUp;
        std::optional<std::string> source;
    };
    const Case kCases[] = {
        {"another application only",
         [](SimAccessibility& a) {
             addBanner(*a.addApplication("org.kde.konsole", 10), {"Your code is 482913"});
         },
         std::nullopt},
        {"first of two matches",
         [](SimAccessibility& a) {
             addBanner(*a.addApplication(kCentre, 20), {"First", "Your code is 482913"});
             addBanner(*a.addApplication(kCentre, 21), {"Second", "Your code is 739204"});
         },
         "First Your code is 482913"},
        {"application without identifier skipped",
         [](SimAccessibility& a) {
             // The nameless application is listed first. The expected source comes only from the
             // second application, which shows the one without an identifier was skipped, not
             // read.
             addBanner(*a.addApplication(std::nullopt, 5), {"Nameless", "Your code is 739204"});
             addBanner(*a.addApplication(kCentre, 6), {"Centre", "Your code is 482913"});
         },
         "Centre Your code is 482913"},
        {"identifier compared as a whole",
         [](SimAccessibility& a) {
             // "<identifier>.agent" starts with the centre's identifier but does not equal it, so
             // no text is collected.
             addBanner(*a.addApplication(kCentre + ".agent", 7), {"Your code is 482913"});
         },
         std::nullopt},
        {"first match has no element: no second try",
         [](SimAccessibility& a) {
             a.addApplicationWithoutElement(kCentre, 8);
             addBanner(*a.addApplication(kCentre, 9), {"Your code is 482913"});
         },
         std::nullopt},
    };
    // Each case builds its own SimAccessibility, so applications and counters never carry over
    // from one case to the next. SCOPED_TRACE tags any failure with the case name.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SimAccessibility access;
        c.setUp(access);
        EXPECT_EQ(sourceOfFirstTick(access), c.source);
    }
}

// Without a matching application, the tick stops after listing the applications once: zero element
// requests and zero attribute reads.
TEST(BannerTextCollection, WithoutTheCentreNoElementIsMadeOrRead) {
    SimAccessibility access;
    addBanner(*access.addApplication("org.kde.konsole", 10), {"Your code is 482913"});
    EXPECT_EQ(sourceOfFirstTick(access), std::nullopt);
    EXPECT_EQ(access.applicationListQueries(), 1);
    EXPECT_EQ(access.applicationElementRequests(), 0);
    EXPECT_EQ(access.attributeReads(), 0);
}

// The centre's element is requested afresh on each tick. That is how the new process 413 gets
// found after 412 is removed. It is also why the count reaches 2 after two ticks and is not held
// at 1 by a cached element.
TEST_F(WatcherTest, LooksTheCentreUpAgainOnEveryTick) {
    show({"Nothing to see"});
    startWatcher();
    tick();
    // The notification daemon restarted under a new process id.
    ax.removeApplication(412);
    addBanner(*ax.addNotificationCenter(413), {"Your code is 482913"});
    tick();
    // Only one report is expected, because "Nothing to see" on the first tick carries no code.
    EXPECT_EQ(reports, (std::vector<Report>{{"482913", "Your code is 482913"}}));
    EXPECT_EQ(ax.applicationElementRequests(), 2);
}

// Each element contributes its own text before its children's. The body's output, "Your code is
// 482913 Bank Bank text", shows the value is read first and the role description last. The empty
// help text is left out. Title and description are both "Bank" here, so their order relative to
// each other is not pinned down.
TEST_F(WatcherTest, ReadsFiveAttributesPerElementInPreOrder) {
    const auto first = center->addWindow();
    first->set(kAXRoleDescriptionAttribute, "window").set(kAXTitleAttribute, "Messages");
    const auto body = first->addChild();
    // Set in another order than they are read.
    body->set(kAXRoleDescriptionAttribute, "text")
        .set(kAXHelpAttribute, "")
        .set(kAXDescriptionAttribute, "Bank")
        .set(kAXTitleAttribute, "Bank")
        .set(kAXValueAttribute, "Your code is 482913");
    // A value of three blanks is kept. Joined with single blanks, it puts five spaces between
    // "text" and "now".
    body->addChild()->set(kAXValueAttribute, "   ");
    first->addChild()->set(kAXTitleAttribute, "now");
    center->addWindow()->set(kAXTitleAttribute, "Mail");

    startWatcher();
    tick();
    ASSERT_EQ(reports.size(), 1U);
    // This is the expected pre-order walk: first window, body, the body's blank child, the
    // window's "now" child, then the second window.
    EXPECT_EQ(reports[0].source, "Messages window Your code is 482913 Bank Bank text     now Mail");
}

// Only non-empty strings are collected. Blanks-only counts as non-empty: "Your code is 482913" + "
// " + "  " gives the three trailing spaces. A number, an element list, another kind of value, an
// absent value or a failed read all add nothing.
TEST(BannerTextCollection, TakesOnlyNonEmptyPlainStringsFromTextAttributes) {
    struct Case {
        const char* name;
        std::function<void(SimElement&)> setTitle;
        const char* source;
    };
    const Case kCases[] = {
        {"string", [](SimElement& e) { e.set(kAXTitleAttribute, "Bank"); },
         "Your code is 482913 Bank"},
        {"blanks only", [](SimElement& e) { e.set(kAXTitleAttribute, "  "); },
         "Your code is 482913   "},
        {"empty string", [](SimElement& e) { e.set(kAXTitleAttribute, ""); },
         "Your code is 482913"},
        {"number", [](SimElement& e) { e.set(kAXTitleAttribute, 739204.0); },
         "Your code is 482913"},
        {"element list",
         [](SimElement& e) {
             e.set(kAXTitleAttribute, std::vector<AXElementRef>{std::make_shared<SimElement>()});
         },
         "Your code is 482913"},
        {"other kind", [](SimElement& e) { e.set(kAXTitleAttribute, AXOtherValue{}); },
         "Your code is 482913"},
        {"absent value", [](SimElement& e) { e.set(kAXTitleAttribute, std::monostate{}); },
         "Your code is 482913"},
        {"failed read", [](SimElement& e) { e.fail(kAXTitleAttribute); }, "Your code is 482913"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SimAccessibility access;
        // addBanner returns the window, so each case's title lands on a fresh child below the
        // banner text.
        const auto window = addBanner(*access.addNotificationCenter(), {"Your code is 482913"});
        c.setTitle(*window->addChild());
        EXPECT_EQ(sourceOfFirstTick(access), c.source);
    }
}

// The children attribute is followed only when it reads as a list of elements. Otherwise "Mail",
// held below the element, is never reached.
TEST(BannerTextCollection, DescendsOnlyIntoChildrenReadAsAnElementList) {
    struct Case {
        const char* name;
        std::function<void(SimElement&)> spoilChildren;
        const char* source;
    };
    const Case kCases[] = {
        {"element list", [](SimElement&) {}, "Your code is 482913 Mail"},
        {"failed read", [](SimElement& e) { e.fail(kAXChildrenAttribute, kAXErrorFailure); },
         "Your code is 482913"},
        {"absent value", [](SimElement& e) { e.set(kAXChildrenAttribute, std::monostate{}); },
         "Your code is 482913"},
        {"string", [](SimElement& e) { e.set(kAXChildrenAttribute, "Mail"); },
         "Your code is 482913"},
        {"other kind", [](SimElement& e) { e.set(kAXChildrenAttribute, AXOtherValue{}); },
         "Your code is 482913"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SimAccessibility access;
        const auto element = access.addNotificationCenter()->addWindow()->addChild();
        element->set(kAXTitleAttribute, "Your code is 482913");
        element->addText("Mail");
        c.spoilChildren(*element);
        EXPECT_EQ(sourceOfFirstTick(access), c.source);
    }
}

// The application's own children are walked only when its windows yield no text. That covers
// missing, failing, absent, non-list or empty windows, and windows whose elements give no text.
TEST(BannerTextCollection, FallsBackToTheApplicationsChildrenOnlyWhenWindowsGiveNoText) {
    struct Case {
        const char* name;
        std::function<void(SimElement&)> setWindows;
        const char* source;
        bool fallback;
    };
    const Case kCases[] = {
        {"windows with text", [](SimElement& app) { addBanner(app, {"Your code is 482913"}); },
         "Your code is 482913", false},
        {"no windows attribute", [](SimElement&) {}, "Your code is 739204", true},
        {"windows read fails", [](SimElement& app) { app.fail(kAXWindowsAttribute); },
         "Your code is 739204", true},
        {"windows absent", [](SimElement& app) { app.set(kAXWindowsAttribute, std::monostate{}); },
         "Your code is 739204", true},
        {"windows not a list", [](SimElement& app) { app.set(kAXWindowsAttribute, "window"); },
         "Your code is 739204", true},
        {"empty window list",
         [](SimElement& app) { app.set(kAXWindowsAttribute, std::vector<AXElementRef>{}); },
         "Your code is 739204", true},
        {"windows without text",
         [](SimElement& app) {
             // The role, as opposed to the role description, is not one of the collected
             // attributes. So a window holding only a role yields no text, and this case still
             // falls back.
             app.addWindow()->set(kAXRoleAttribute, std::string(kAXWindowRole));
             app.addWindow()->addChild()->set(kAXValueAttribute, "");
         },
         "Your code is 739204", true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SimAccessibility access;
        const auto app = access.addNotificationCenter();
        c.setWindows(*app);
        const auto other = app->addChild();
        other->set(kAXValueAttribute, "Your code is 739204");
        EXPECT_EQ(sourceOfFirstTick(access), c.source);
        // The application's children attribute is read exactly once in the fallback and never
        // otherwise. The other child is touched only when the fallback runs.
        EXPECT_EQ(app->readCount(kAXChildrenAttribute), c.fallback ? 1 : 0);
        EXPECT_EQ(other->readCount() > 0, c.fallback);
    }
}

// Only a role that reads as a string equal to the menu bar role makes the fallback skip a child. A
// failed, missing or non-string role does not, and neither does "AXMenuBarItem": the match must be
// whole.
TEST(BannerTextCollection, FallbackSkipsOnlyChildrenWhoseRoleIsTheMenuBar) {
    struct Case {
        const char* name;
        std::function<void(SimElement&)> setRole;
        bool walked;
    };
    const Case kCases[] = {
        {"menu bar", [](SimElement& e) { e.set(kAXRoleAttribute, std::string(kAXMenuBarRole)); },
         false},
        {"role read fails", [](SimElement& e) { e.fail(kAXRoleAttribute); }, true},
        {"no role", [](SimElement&) {}, true},
        {"role of another kind", [](SimElement& e) { e.set(kAXRoleAttribute, AXOtherValue{}); },
         true},
        {"group", [](SimElement& e) { e.set(kAXRoleAttribute, "AXGroup"); }, true},
        {"menu bar item", [](SimElement& e) { e.set(kAXRoleAttribute, "AXMenuBarItem"); }, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SimAccessibility access;
        const auto app = access.addNotificationCenter();
        const auto first = app->addChild();
        c.setRole(*first);
        first->set(kAXTitleAttribute, "Menu");
        first->addText("File");
        app->addChild()->set(kAXValueAttribute, "Your code is 482913");
        EXPECT_EQ(sourceOfFirstTick(access),
                  c.walked ? "Menu File Your code is 482913" : "Your code is 482913");
        if (!c.walked) {
            EXPECT_EQ(first->readCount(), 1); // its role, nothing else
        }
    }
}

// Depth counts from the walk's start, where the window or application child is depth 0. Below
// windows, depth 14 is read and depth 15 is not. In the fallback, depth 9 is read and depth 10 is
// not.
TEST(BannerTextCollection, WalksFifteenLevelsBelowWindowsAndTenInTheFallback) {
    struct Case {
        const char* name;
        bool belowWindow; // else below a child of the application
        int depth;        // of the element holding the code; the walk's start is depth 0
        bool found;
    };
    const Case kCases[] = {{"window walk, depth 14", true, 14, true},
                           {"window walk, depth 15", true, 15, false},
                           {"fallback walk, depth 9", false, 9, true},
                           {"fallback walk, depth 10", false, 10, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SimAccessibility access;
        const auto app = access.addNotificationCenter();
        // The chain hangs either under a window or directly under the application. With no windows
        // present, the second choice is reached only through the fallback.
        auto element = c.belowWindow ? app->addWindow() : app->addChild();
        for (int d = 0; d < c.depth; ++d) {
            element = element->addChild();
        }
        element->set(kAXValueAttribute, "Your code is 482913");
        const auto below = element->addText("Mail");
        EXPECT_EQ(sourceOfFirstTick(access),
                  c.found ? std::optional<std::string>("Your code is 482913") : std::nullopt);
        // An element past the limit is never read at all. It is not read and then dropped.
        EXPECT_EQ(element->readCount() > 0, c.found);
        // The "Mail" child always sits one level below the code's element. In the found cases that
        // level is exactly the limit, so its zero read count shows the walk stops there.
        EXPECT_EQ(below->readCount(), 0);
    }
}

} // namespace
} // namespace mirelo::test
