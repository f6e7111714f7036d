// SPDX-License-Identifier: MIT
#include "setup/AccessibilityDragPanelController.h"

#include <algorithm>
#include <cstdint>

namespace mirelo {
namespace {

// Windows of a settings owner smaller than 400 x 300 are skipped.
constexpr double kSmallestSettingsWidth = 400.0;
constexpr double kSmallestSettingsHeight = 300.0;
// Width set aside for the settings window's sidebar. Example: a window at x 100 and 900 wide gives
// x = 100 + 215 + 685 * 0.5 - 220 = 437.5.
constexpr double kSidebarAllowance = 215.0;
// Used only when no settings window qualifies: the panel's bottom sits 120 above the main screen's
// minY.
constexpr double kFallbackAboveScreenBottom = 120.0;
// Ten position checks a second.
constexpr Seconds kTrackingInterval{0.1};
// The settings window may be missing for up to 2 s before the panel hides itself.
constexpr Seconds kMissingWindowGrace{2.0};

// Qualifies only with a known owner from the list, on layer 0, with known bounds of at least 400 x
// 300.
bool isSettingsWindow(const WindowRecord& window) {
    return window.ownerName &&
           std::ranges::find(kSettingsWindowOwnerNames, *window.ownerName) !=
               std::end(kSettingsWindowOwnerNames) &&
           window.layer == 0 && window.bounds && window.bounds->width >= kSmallestSettingsWidth &&
           window.bounds->height >= kSmallestSettingsHeight;
}

} // namespace

std::optional<Point> panelOriginFor(const std::optional<std::vector<WindowRecord>>& windows,
                                    const std::vector<Rect>& screens) {
    // An unknown window list gives no origin, as does a list with no qualifying window.
    if (!windows) {
        return std::nullopt;
    }
    // The largest settings window wins; with equal areas the front-most, which comes first.
    std::optional<Rect> chosen;
    int64_t chosenArea = 0;
    for (const WindowRecord& window : *windows) {
        if (!isSettingsWindow(window)) {
            continue;
        }
        // The product is computed as a double and truncated to int64 for the comparison.
        const auto area = static_cast<int64_t>(window.bounds->width * window.bounds->height);
        if (!chosen || area > chosenArea) {
            chosen = window.bounds;
            chosenArea = area;
        }
    }
    // Without a screen there is no top edge to turn the window's y around against.
    if (!chosen || screens.empty()) {
        return std::nullopt;
    }
    // The window list counts y down from the primary display's top, the panel up from its
    // bottom: top - (minY + height) is the window's bottom edge in the panel's terms.
    const double top = screens.front().maxY();
    // Example: primary screen top 1080, window y 200 and height 600: its bottom is 1080 - 800 =
    // 280 in panel terms, so y = 280 - 100 + 34 = 214 and the panel's top at 314 lies 34 above
    // that bottom.
    return Point{
        .x = chosen->minX() + kSidebarAllowance + (chosen->width - kSidebarAllowance) * 0.5 -
             kPanelWidth * 0.5,
        .y = top - (chosen->minY() + chosen->height) - kPanelHeight - kGapBelowSettings,
    };
}

// Only stores the references; nothing is created, scheduled or observed until show.
AccessibilityDragPanelController::AccessibilityDragPanelController(MainLoop& mainLoop,
                                                                   WindowList& windowList,
                                                                   FloatingPanelFactory& panels,
                                                                   Workspace& workspace)
    : mainLoop_(mainLoop), windowList_(windowList), panels_(panels), workspace_(workspace) {}

AccessibilityDragPanelController::~AccessibilityDragPanelController() {
    // The workspace outlives us and must not call back into a destroyed controller.
    if (terminationObserver_) {
        workspace_.removeTerminationObserver(*terminationObserver_);
    }
    // Stops the repeating timer; any task it already posted finds the weak pointer expired.
    if (trackingTimer_) {
        trackingTimer_->invalidate();
    }
}

void AccessibilityDragPanelController::show() {
    // A second show keeps the panel, timer and observer and only recomputes the position.
    if (panel_) {
        reposition();
        return;
    }
    panel_ = panels_.createPanel(kPanelWidth, kPanelHeight);
    // Cleared so that an origin asked of an earlier panel cannot make reposition skip this new
    // panel's first move.
    requestedOrigin_.reset();
    if (const auto origin = computePanelOrigin()) {
        movePanel(*origin);
    } else if (const auto screen = windowList_.mainScreen()) {
        movePanel({.x = screen->midX() - kPanelWidth * 0.5,
                   .y = screen->minY() + kFallbackAboveScreenBottom});
    }
    panel_->orderFrontRegardless();
    startTracking();
    // The observer holds only a weak pointer, so it never keeps the controller alive; hide and the
    // destructor remove it.
    terminationObserver_ = workspace_.addTerminationObserver(
        [weak = weak_from_this()](const std::optional<RunningApplication>& application) {
            if (const auto self = weak.lock()) {
                self->appTerminated(application);
            }
        });
}

// Each step checks its own state, so hide before show, twice, or from inside reposition does only
// what is left to do.
void AccessibilityDragPanelController::hide() {
    if (trackingTimer_) {
        trackingTimer_->invalidate();
        trackingTimer_.reset();
    }
    if (panel_) {
        panel_->orderOut();
        panel_.reset();
    }
    if (terminationObserver_) {
        workspace_.removeTerminationObserver(*terminationObserver_);
        terminationObserver_.reset();
    }
}

void AccessibilityDragPanelController::startTracking() {
    if (trackingTimer_) {
        trackingTimer_->invalidate();
        trackingTimer_.reset();
    }
    // Each tracking start begins with no missing-window time.
    missingWindowSince_.reset();
    // Common mode: the panel keeps up while the user drags the settings window around.
    trackingTimer_ = mainLoop_.scheduleRepeating(kTrackingInterval, TimerMode::Common,
                                                 [weak = weak_from_this(), &loop = mainLoop_] {
                                                     // The timer callback only posts; reposition then
                                                     // runs as its own main loop task and checks the
                                                     // controller again, since it may be gone by then.
                                                     if (weak.expired()) {
                                                         return;
                                                     }
                                                     loop.post([weak] {
                                                         if (const auto self = weak.lock()) {
                                                             self->reposition();
                                                         }
                                                     });
                                                 });
}

void AccessibilityDragPanelController::reposition() {
    if (!panel_) {
        return; // a tracking task queued before hide
    }
    const auto origin = computePanelOrigin();
    if (!origin) {
        // Example: a first miss at t = 5.0 records 5.0; a miss at 7.0 is still within the 2 s, one
        // at 7.1 hides the panel.
        const TimePoint now = mainLoop_.now();
        if (!missingWindowSince_) {
            missingWindowSince_ = now;
        } else if (now - *missingWindowSince_ > kMissingWindowGrace) {
            hide();
        }
        return;
    }
    // Any successful reading restarts the grace period.
    missingWindowSince_.reset();
    // Compared with what was asked, not with where the panel is: that is on whole pixels and
    // would differ from a computed half for ever.
    if (requestedOrigin_ != *origin) {
        movePanel(*origin);
    }
}

void AccessibilityDragPanelController::movePanel(Point origin) {
    // Needs a panel: show calls it right after creating one and reposition returns early without
    // one.
    panel_->setFrameOrigin(origin);
    requestedOrigin_ = origin;
}

std::optional<Point> AccessibilityDragPanelController::computePanelOrigin() {
    // Each call reads the window list afresh.
    return panelOriginFor(windowList_.onScreenWindows(), windowList_.screens());
}

void AccessibilityDragPanelController::appTerminated(
    const std::optional<RunningApplication>& application) {
    // Other programs and terminations of an unknown program are ignored.
    if (!application || application->bundleIdentifier != kSettingsApplicationIdentifier) {
        return;
    }
    // hide removes this very termination observer, so it runs as a later task rather than inside
    // the workspace's notification; the strong capture keeps the controller alive until then.
    mainLoop_.post([self = shared_from_this()] { self->hide(); });
}

} // namespace mirelo
