// SPDX-License-Identifier: MIT
#pragma once

#include "platform/WindowList.h"

#include <optional>
#include <utility>
#include <vector>

namespace mirelo {

// Scripted windows and displays. Starts with no windows and one 1920 x 1080 primary display,
// which is also the main one.
class SimWindowList final : public WindowList {
public:
    std::optional<std::vector<WindowRecord>> onScreenWindows() override {
        ++windowQueries_;
        return windows_;
    }
    std::vector<Rect> screens() override { return screens_; }
    std::optional<Rect> mainScreen() override { return mainScreen_; }

    // Front to back; nothing makes the window list unknown.
    void setWindows(std::optional<std::vector<WindowRecord>> windows) {
        windows_ = std::move(windows);
    }
    void setScreens(std::vector<Rect> screens) { screens_ = std::move(screens); }
    void setMainScreen(std::optional<Rect> screen) { mainScreen_ = screen; }

    // How often the window list was read.
    int windowQueries() const { return windowQueries_; }

private:
    std::optional<std::vector<WindowRecord>> windows_ = std::vector<WindowRecord>{};
    std::vector<Rect> screens_{Rect{0, 0, 1920, 1080}};
    std::optional<Rect> mainScreen_ = Rect{0, 0, 1920, 1080};
    int windowQueries_ = 0;
};

} // namespace mirelo
