// SPDX-License-Identifier: MIT
#pragma once

#include "platform/FloatingPanel.h"
#include "platform/Geometry.h"
#include "platform/MainLoop.h"
#include "platform/WindowList.h"
#include "platform/Workspace.h"

#include <memory>
#include <optional>
#include <vector>

namespace mirelo {

inline constexpr double kPanelWidth = 440.0;
inline constexpr double kPanelHeight = 100.0;
// From the settings window's bottom edge down to the panel's top edge: negative, so the panel
// overlaps the window's lowest 34 points.
inline constexpr double kGapBelowSettings = -34.0;

// Where the panel goes for these windows (front to back) and screens (primary first): over the
// lower edge of the largest settings window, centred on the part right of its sidebar. Nothing
// when no settings window qualifies or no screen is known.
std::optional<Point> panelOriginFor(const std::optional<std::vector<WindowRecord>>& windows,
                                    const std::vector<Rect>& screens);

// Keeps a small floating panel, from which the program can be dragged into the accessibility
// permission list, over the lower edge of the settings window while the user looks at it. Main
// thread only; make it with std::make_shared.
class AccessibilityDragPanelController
    : public std::enable_shared_from_this<AccessibilityDragPanelController> {
public:
    AccessibilityDragPanelController(MainLoop& mainLoop, WindowList& windowList,
                                     FloatingPanelFactory& panels, Workspace& workspace);
    ~AccessibilityDragPanelController();
    AccessibilityDragPanelController(const AccessibilityDragPanelController&) = delete;
    AccessibilityDragPanelController& operator=(const AccessibilityDragPanelController&) = delete;

    // Shows the panel and follows the settings window; when shown already, only moves it.
    void show();
    // Takes the panel away and stops following. Harmless when hidden.
    void hide();
    bool isShown() const { return panel_ != nullptr; }

private:
    void startTracking();
    void reposition();
    std::optional<Point> computePanelOrigin();
    void movePanel(Point origin);
    void appTerminated(const std::optional<RunningApplication>& application);

    MainLoop& mainLoop_;
    WindowList& windowList_;
    FloatingPanelFactory& panels_;
    Workspace& workspace_;
    std::unique_ptr<FloatingPanel> panel_;
    std::shared_ptr<Timer> trackingTimer_;
    std::optional<TimePoint> missingWindowSince_;
    // The origin last asked of the panel, which sits on the whole pixels nearest to it: the
    // panel moves only when the computed origin differs from this one.
    std::optional<Point> requestedOrigin_;
    std::optional<Workspace::ObserverToken> terminationObserver_;
};

} // namespace mirelo
