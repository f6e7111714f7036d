// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Alerts.h"

namespace mirelo {

// Alerts as application-modal message boxes, kept above other programs' windows (the program
// has no main window they could come up behind). Main thread only.
class MessageBoxAlerts final : public Alerts {
public:
    // Raises and activates the program's visible windows; the window manager may decline to
    // move the focus, but the next alert is put in front in any case.
    void activateIgnoringOtherApps() override;
    // The first button is the default; Escape and the close button answer the last button
    // (the declining one) when there are several, or the only one.
    int runModal(const Alert& alert) override;
};

} // namespace mirelo
