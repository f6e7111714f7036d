// SPDX-License-Identifier: MIT
#pragma once

#include "platform/sim/SimAccessibility.h"
#include "platform/sim/SimMainLoop.h"
#include "watcher/NotificationWatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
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

// A watcher on the simulated platform, its reports collected.
class WatcherTest : public ::testing::Test {
protected:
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

    SimMainLoop loop;
    SimAccessibility ax;
    std::shared_ptr<SimElement> center = ax.addNotificationCenter();
    std::shared_ptr<NotificationWatcher> watcher = std::make_shared<NotificationWatcher>(loop, ax);
    std::vector<Report> reports;
    int permissionLost = 0;
};

} // namespace mirelo::test
