// SPDX-License-Identifier: MIT
#include "platform/linux/windows/X11WindowFacts.h"

#include <gtest/gtest.h>

#include <functional>

namespace mirelo {
namespace {

// The base case: a viewable xterm with a 400 × 300 client area at (100, 120) and frame edges of 2
// left, 2 right, 30 top and 2 bottom.
X11WindowFacts terminalWindow() {
    X11WindowFacts facts;
    facts.viewable = true;
    facts.instanceName = "xterm";
    facts.className = "XTerm";
    facts.clientArea = Rect{100, 120, 400, 300};
    facts.frameLeft = 2;
    facts.frameRight = 2;
    facts.frameTop = 30;
    facts.frameBottom = 2;
    return facts;
}

TEST(X11WindowFacts, RecordOfAWindow) {
    const ScreenLayout oneDisplay({{{0, 0, 1280, 800}, 1}});
    // Bounds include the frame: 100 − 2 = 98, 120 − 30 = 90, 400 + 2 + 2 = 404 and 300 + 30 + 2 =
    // 332, on layer 0 with the class name as owner.
    const WindowRecord terminal{"XTerm", 0, Rect{98, 90, 404, 332}};
    struct Case {
        const char* name;
        std::function<void(X11WindowFacts&)> change;
        std::optional<WindowRecord> want;
    };
    // Copies the expected terminal record with one change applied.
    const auto with = [&](const std::function<void(WindowRecord&)>& change) {
        WindowRecord record = terminal;
        change(record);
        return std::optional<WindowRecord>(record);
    };
    // Windows that are not viewable, hidden, or of the desktop type give no record. A dock goes on
    // layer 20, kept-above on 3 and kept-below on −1, while Other stays on layer 0. The known
    // settings programs are named System Settings, and an empty class falls back to the instance
    // name.
    const Case kCases[] = {
        {"ordinary window, frame included", [](X11WindowFacts&) {}, terminal},
        {"not viewable (minimised, other workspace)", [](auto& f) { f.viewable = false; },
         std::nullopt},
        {"hidden", [](auto& f) { f.hidden = true; }, std::nullopt},
        {"desktop", [](auto& f) { f.type = X11WindowFacts::Type::Desktop; }, std::nullopt},
        {"dock", [](auto& f) { f.type = X11WindowFacts::Type::Dock; },
         with([](auto& r) { r.layer = 20; })},
        {"kept above", [](auto& f) { f.above = true; }, with([](auto& r) { r.layer = 3; })},
        {"kept below", [](auto& f) { f.below = true; }, with([](auto& r) { r.layer = -1; })},
        {"dialog is ordinary", [](auto& f) { f.type = X11WindowFacts::Type::Other; }, terminal},
        {"GNOME settings",
         [](auto& f) {
             f.instanceName = "gnome-control-center";
             f.className = "Gnome-control-center";
         },
         with([](auto& r) { r.ownerName = "System Settings"; })},
        {"GNOME settings by application id",
         [](auto& f) {
             f.instanceName = "org.gnome.Settings";
             f.className = "org.gnome.Settings";
         },
         with([](auto& r) { r.ownerName = "System Settings"; })},
        {"KDE settings",
         [](auto& f) {
             f.instanceName = "systemsettings";
             f.className = "systemsettings";
         },
         with([](auto& r) { r.ownerName = "System Settings"; })},
        {"XFCE accessibility settings",
         [](auto& f) {
             f.instanceName = "xfce4-accessibility-settings";
             f.className = "Xfce4-accessibility-settings";
         },
         with([](auto& r) { r.ownerName = "System Settings"; })},
        {"no class name: the instance", [](auto& f) { f.className = ""; },
         with([](auto& r) { r.ownerName = "xterm"; })},
        {"no WM_CLASS",
         [](auto& f) {
             f.className.reset();
             f.instanceName.reset();
         },
         with([](auto& r) { r.ownerName.reset(); })},
        {"no geometry", [](auto& f) { f.clientArea.reset(); },
         with([](auto& r) { r.bounds.reset(); })},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        X11WindowFacts facts = terminalWindow();
        c.change(facts);
        // Each case starts from a fresh copy of the base facts.
        EXPECT_EQ(windowRecordFor(facts, oneDisplay), c.want);
    }
}

// On a scale-2 display the framed bounds halve: 98, 90, 404, 332 become 49, 45, 202, 166.
TEST(X11WindowFacts, BoundsInPointsOfAScaledDisplay) {
    const ScreenLayout scaled({{{0, 0, 1280, 800}, 2}});
    const auto record = windowRecordFor(terminalWindow(), scaled);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->bounds, (Rect{49, 45, 202, 166}));
}

} // namespace
} // namespace mirelo
