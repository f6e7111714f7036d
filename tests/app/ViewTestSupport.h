// SPDX-License-Identifier: MIT
#pragma once

#include "app/OTPRow.h"
#include "platform/sim/SimPlatform.h"
#include "state/AppState.h"

#include <QCoreApplication>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace mirelo::test {

// The state object on the simulated platform, for views to show.
class ViewTest : public ::testing::Test {
protected:
    void start(bool trusted) {
        sim.accessibility.setTrusted(trusted);
        state = AppState::make(sim.platform());
    }

    // Lets the views re-render after the changes made so far, and their layouts follow (each
    // pass posts work for the next: a render, then layout requests up the parents).
    static void settle() {
        for (int pass = 0; pass < 4; ++pass) {
            QCoreApplication::processEvents();
        }
    }

    // Virtual time passes; then the views catch up.
    void advance(double seconds) {
        sim.mainLoop.advance(Seconds{seconds});
        settle();
    }

    template <typename W = QWidget>
    static W* find(const QWidget& root, const char* name) {
        auto* widget = root.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << "no widget named " << name;
        return widget;
    }

    // Whether the widget would be on screen when its window is.
    static bool shown(const QWidget* widget) {
        return widget != nullptr && widget->isVisibleTo(widget->window());
    }

    static std::string text(const QWidget& root, const char* name) {
        const auto* label = find<QLabel>(root, name);
        return label != nullptr ? label->text().toStdString() : std::string();
    }

    // The visible code rows, top to bottom.
    static std::vector<OTPRow*> rows(const QWidget& root) {
        std::vector<OTPRow*> found;
        for (auto* row : root.findChildren<OTPRow*>()) {
            if (shown(row)) {
                found.push_back(row);
            }
        }
        std::ranges::sort(found, [](const OTPRow* a, const OTPRow* b) {
            return a->mapTo(a->window(), QPoint()).y() < b->mapTo(b->window(), QPoint()).y();
        });
        return found;
    }

    static std::vector<std::string> shownCodes(const QWidget& root) {
        std::vector<std::string> codes;
        for (const auto* row : rows(root)) {
            codes.push_back(text(*row, "code"));
        }
        return codes;
    }

    SimPlatform sim;
    std::shared_ptr<AppState> state;
};

} // namespace mirelo::test
