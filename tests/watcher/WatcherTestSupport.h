// SPDX-License-Identifier: MIT
#pragma once

#include "platform/sim/SimAccessibility.h"
#include "platform/sim/SimMainLoop.h"
#include "watcher/NotificationWatcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mirelo::test {

using namespace std::chrono_literals;

inline constexpr Seconds kTick{1.5};

struct Report {
    std::string code;
    std::string source;
    bool operator==(const Report&) const = default;
};

// Appends a window holding `texts` (one child each) to `app`.
inline std::shared_ptr<SimElement> addBanner(SimElement& app,
                                             const std::vector<std::string>& texts) {
    auto window = app.addWindow();
    for (const auto& text : texts) {
        window->addText(text);
    }
    return window;
}

// The source of the code a new watcher reports on its first tick over `access`, if any.
inline std::optional<std::string> sourceOfFirstTick(SimAccessibility& access) {
    SimMainLoop loop;
    auto watcher = std::make_shared<NotificationWatcher>(loop, access);
    std::optional<std::string> source;
    watcher->onOTPDetected = [&](const std::string&, const std::string& text) { source = text; };
    watcher->start();
    loop.advance(kTick);
    return source;
}

// The main loop with its wall clock set forward by `shift`, as when the system clock is stepped.
class SteppedClockLoop final : public MainLoop {
public:
    explicit SteppedClockLoop(SimMainLoop& loop) : loop_(loop) {}
    TimePoint now() const override {
        return loop_.now() + std::chrono::duration_cast<Clock::duration>(shift);
    }
    std::shared_ptr<Timer> scheduleRepeating(Seconds interval, TimerMode mode,
                                             std::function<void()> action) override {
        return loop_.scheduleRepeating(interval, mode, std::move(action));
    }
    void runAfter(Seconds delay, std::function<void()> action) override {
        loop_.runAfter(delay, std::move(action));
    }
    void post(std::function<void()> task) override { loop_.post(std::move(task)); }

    std::chrono::nanoseconds shift{0};

private:
    SimMainLoop& loop_;
};

// What the watcher is made with, where a case needs other than the defaults.
struct WatcherOptions {
    std::optional<Recognition> recognition; // nothing: the constructor's default
};

// A watcher on the simulated platform, its reports collected. The watcher runs on `loop` as
// seen through `clock`, whose wall clock a case may step forward. Each test of WatcherTest has
// one; the cases of a table take a fresh one each.
class WatcherRig {
public:
    static constexpr int kCentrePid = 412;

    explicit WatcherRig(WatcherOptions options = {})
        : watcher(options.recognition
                      ? std::make_shared<NotificationWatcher>(clock, ax, *options.recognition)
                      : std::make_shared<NotificationWatcher>(clock, ax)) {}
    WatcherRig(const WatcherRig&) = delete;
    WatcherRig& operator=(const WatcherRig&) = delete;

    void startWatcher() {
        watcher->onOTPDetected = [this](const std::string& code, const std::string& source) {
            reports.push_back(Report{code, source});
        };
        watcher->onAXPermissionLost = [this] { ++permissionLost; };
        watcher->start();
    }

    // Advances virtual time by `count` poll intervals.
    void tick(int count = 1) { loop.advance(kTick * count); }

    // Replaces what the notification centre shows by one window whose children hold `texts`.
    void show(const std::vector<std::string>& texts) {
        center->set(kAXWindowsAttribute, std::vector<AXElementRef>{});
        addBanner(*center, texts);
    }

    // The reported codes, and their sources, in order.
    std::vector<std::string> codes() const {
        std::vector<std::string> codes;
        for (const auto& report : reports) {
            codes.push_back(report.code);
        }
        return codes;
    }
    std::vector<std::string> sources() const {
        std::vector<std::string> sources;
        for (const auto& report : reports) {
            sources.push_back(report.source);
        }
        return sources;
    }

    SimMainLoop loop;
    SteppedClockLoop clock{loop};
    SimAccessibility ax;
    std::shared_ptr<SimElement> center = ax.addNotificationCenter(kCentrePid);
    std::shared_ptr<NotificationWatcher> watcher;
    std::vector<Report> reports;
    int permissionLost = 0;
};

// The fixture: one rig per test.
class WatcherTest : public ::testing::Test, public WatcherRig {};

} // namespace mirelo::test
