// SPDX-License-Identifier: MIT
// What one poll tick of the watcher costs when the screen has not changed: five banners, about
// eighty elements, every text read again and the banner set found among the remembered ones.
//
//   cmake --preset release -B build/release && cmake --build build/release --target watcher_bench
//   build/release/bench/watcher_bench
//
// BM_PollTick is the whole tick: the main loop firing the timer, the simulated reads and the
// watcher's own work. BM_SimulatedReads makes exactly the same calls into the same simulated
// tree from the same kind of timer, and does nothing else. BM_PollTickBeyondReads times both in
// every iteration (thread CPU time) and reports the difference: the watcher's own cost per tick.

#include "platform/sim/SimAccessibility.h"
#include "platform/sim/SimMainLoop.h"
#include "watcher/NotificationWatcher.h"

#include <benchmark/benchmark.h>

#include <array>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mirelo {
namespace {

constexpr Seconds kTick{1.5};

struct Banner {
    const char* app;
    const char* title;
    const char* body;
};

constexpr std::array<Banner, 5> kBanners = {{
    {"Messages", "Bank of Westmoor",
     "Your Westmoor verification code is 482913. Never share this code with anyone."},
    {"Thunderbird", "Parcelhub", "Your parcel is on its way and will arrive on Tuesday."},
    {"Signal", "Alex", "Are we still on for tonight? I can bring the board games."},
    {"Element", "Team room", "Sam: the build on main is green again, thanks everyone."},
    {"KDE Connect", "Pixel 8", "Battery low: 15 % remaining. Connect the charger."},
}};

std::shared_ptr<SimElement> addLabelled(SimElement& parent, const char* roleDescription,
                                        const char* description) {
    auto element = parent.addChild();
    element->set(kAXRoleAttribute, "AXButton")
        .set(kAXRoleDescriptionAttribute, roleDescription)
        .set(kAXDescriptionAttribute, description);
    return element;
}

// A banner of 15 elements: its group, layout groups without text, the icon, four texts, and
// its buttons. Returns the element holding the body.
std::shared_ptr<SimElement> addBanner(SimElement& list, const Banner& banner) {
    auto group = list.addChild();
    group->set(kAXRoleAttribute, "AXGroup")
        .set(kAXRoleDescriptionAttribute, "group")
        .set("AXSubrole", "AXNotificationCenterBanner");
    auto layout = group->addChild();
    auto header = layout->addChild();
    header->addChild()
        ->set(kAXRoleAttribute, "AXImage")
        .set(kAXRoleDescriptionAttribute, "image")
        .set(kAXDescriptionAttribute, banner.app);
    header->addText(banner.app)->set(kAXRoleDescriptionAttribute, "text");
    header->addText("now")->set(kAXRoleDescriptionAttribute, "text");
    auto content = layout->addChild();
    content->addText(banner.title)->set(kAXRoleDescriptionAttribute, "text");
    auto body = content->addText(banner.body);
    body->set(kAXRoleDescriptionAttribute, "text");
    auto actions = layout->addChild();
    addLabelled(*actions, "button", "Close")->set(kAXHelpAttribute, "Closes this notification");
    addLabelled(*actions, "menu button", "Options");
    auto extra = actions->addChild();
    addLabelled(*extra, "button", "Reply");
    addLabelled(*extra, "button", "Mark as Read");
    return body;
}

struct Centre {
    std::shared_ptr<SimElement> app;
    std::shared_ptr<SimElement> lastBody; // the body text of the last banner
};

// The notification centre with one window listing five banners: 80 elements.
Centre buildCentre(SimAccessibility& access) {
    access.addApplication("org.kde.plasmashell", 1201);
    access.addApplication(std::nullopt, 1202);
    auto centre = access.addNotificationCenter(1203);
    auto window = centre->addWindow();
    window->set(kAXRoleAttribute, std::string(kAXWindowRole))
        .set(kAXRoleDescriptionAttribute, "window")
        .set(kAXTitleAttribute, "Notification Center");
    auto scroll = window->addChild();
    scroll->set(kAXRoleAttribute, "AXScrollArea").set(kAXRoleDescriptionAttribute, "scroll area");
    auto list = scroll->addChild();
    std::shared_ptr<SimElement> body;
    for (const auto& banner : kBanners) {
        body = addBanner(*list, banner);
    }
    centre->addChild()->set(kAXRoleAttribute, std::string(kAXMenuBarRole));
    return Centre{centre, body};
}

int countElements(SimAccessibility& access, const AXElementRef& element) {
    int count = 1;
    const auto read = access.copyAttributeValue(element, kAXChildrenAttribute);
    if (const auto* children = std::get_if<std::vector<AXElementRef>>(&read.value)) {
        for (const auto& child : *children) {
            count += countElements(access, child);
        }
    }
    return count;
}

constexpr std::array<std::string_view, 5> kTextAttributes = {
    kAXValueAttribute, kAXTitleAttribute, kAXDescriptionAttribute, kAXHelpAttribute,
    kAXRoleDescriptionAttribute};

// The watcher's calls into the accessibility service, and nothing else.
void walk(SimAccessibility& access, const AXElementRef& element, int depth) {
    if (depth >= 15) {
        return;
    }
    for (const auto attribute : kTextAttributes) {
        benchmark::DoNotOptimize(access.copyAttributeValue(element, attribute));
    }
    const auto read = access.copyAttributeValue(element, kAXChildrenAttribute);
    if (const auto* children = std::get_if<std::vector<AXElementRef>>(&read.value)) {
        for (const auto& child : *children) {
            walk(access, child, depth + 1);
        }
    }
}

struct ReadsOnly {
    SimAccessibility& access;
    int tick = 0;
    void operator()() {
        if (tick++ % 4 == 0) {
            benchmark::DoNotOptimize(access.isProcessTrusted());
        }
        for (const auto& app : access.runningApplications()) {
            if (app.bundleIdentifier && *app.bundleIdentifier == kNotificationCenterIdentifier) {
                const auto centre = access.createApplicationElement(app.processIdentifier);
                const auto read = access.copyAttributeValue(centre, kAXWindowsAttribute);
                for (const auto& window : std::get<std::vector<AXElementRef>>(read.value)) {
                    walk(access, window, 0);
                }
                return;
            }
        }
    }
};

// A watcher whose memory is full: it has seen 49 earlier screens, in which only the battery
// level of the last banner differed (the same length, so each comparison runs almost to the
// end), and then this screen, which every later tick finds again, last in the memory.
struct WatcherRig {
    SimMainLoop loop;
    SimAccessibility access;
    Centre centre = buildCentre(access);
    std::shared_ptr<NotificationWatcher> watcher =
        std::make_shared<NotificationWatcher>(loop, access);
    int reports = 0;

    WatcherRig() {
        watcher->onOTPDetected = [this](const std::string&, const std::string&) { ++reports; };
        watcher->start();
        for (int level = 16; level < 65; ++level) {
            centre.lastBody->set(kAXValueAttribute, "Battery low: " + std::to_string(level) +
                                                        " % remaining. Connect the charger.");
            loop.advance(kTick);
        }
        centre.lastBody->set(kAXValueAttribute, kBanners.back().body);
        loop.advance(kTick);
    }
};

struct ReadsRig {
    SimMainLoop loop;
    SimAccessibility access;
    Centre centre = buildCentre(access);
    std::shared_ptr<Timer> timer =
        loop.scheduleRepeating(kTick, TimerMode::Default, ReadsOnly{access});
};

void setCounters(benchmark::State& state, SimAccessibility& access, int readsBefore,
                 const Centre& centre) {
    state.counters["reads/tick"] = static_cast<double>(access.attributeReads() - readsBefore) /
                                   static_cast<double>(state.iterations());
    const auto windows = std::get<std::vector<AXElementRef>>(
        access.copyAttributeValue(centre.app, kAXWindowsAttribute).value);
    state.counters["elements"] = countElements(access, windows.front());
}

void BM_PollTick(benchmark::State& state) {
    WatcherRig rig;
    const int readsBefore = rig.access.attributeReads();
    for (auto _ : state) {
        rig.loop.advance(kTick);
    }
    setCounters(state, rig.access, readsBefore, rig.centre);
    if (rig.reports != 50) {
        state.SkipWithError("the unchanged screen was searched again");
    }
}

void BM_SimulatedReads(benchmark::State& state) {
    ReadsRig rig;
    const int readsBefore = rig.access.attributeReads();
    for (auto _ : state) {
        rig.loop.advance(kTick);
    }
    setCounters(state, rig.access, readsBefore, rig.centre);
}

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_PollTickBeyondReads(benchmark::State& state) {
    WatcherRig watcherRig;
    ReadsRig readsRig;
    for (auto _ : state) {
        const double start = threadCpuSeconds();
        watcherRig.loop.advance(kTick);
        const double tickDone = threadCpuSeconds();
        readsRig.loop.advance(kTick);
        const double readsDone = threadCpuSeconds();
        state.SetIterationTime((tickDone - start) - (readsDone - tickDone));
    }
}

BENCHMARK(BM_PollTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SimulatedReads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PollTickBeyondReads)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace mirelo

BENCHMARK_MAIN();
