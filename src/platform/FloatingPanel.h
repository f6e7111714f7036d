// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Geometry.h"

#include <memory>

namespace mirelo {

// A small borderless panel floating above ordinary windows (the settings window among them),
// on every workspace, that never activates the program. It shows the drag card.
class FloatingPanel {
public:
    virtual ~FloatingPanel() = default; // a destroyed panel is off screen
    // The panel's origin in bottom-left-origin global coordinates: where it is.
    virtual Point frameOrigin() const = 0;
    // Moves the panel. It sits on whole pixels: at wholePixelOrigin(origin), not at a fraction.
    virtual void setFrameOrigin(Point origin) = 0;
    // Shows the panel in front without activating the program.
    virtual void orderFrontRegardless() = 0;
    // Takes the panel off screen.
    virtual void orderOut() = 0;
};

class FloatingPanelFactory {
public:
    virtual ~FloatingPanelFactory() = default;
    // A new panel of the given size at origin (0, 0), not yet shown, holding the drag card.
    virtual std::unique_ptr<FloatingPanel> createPanel(double width, double height) = 0;
};

} // namespace mirelo
