// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace mirelo {

enum class AlertStyle { Warning = 0, Informational = 1, Critical = 2 };

struct Alert {
    std::string messageText;
    std::string informativeText;
    AlertStyle style = AlertStyle::Warning;
    std::vector<std::string> buttons; // in order; the first is the affirmative choice
    bool operator==(const Alert&) const = default;
};

// The answer of the first button; the second is 1001, and so on: another platform's numbering,
// which the Linux alerts keep (docs/design.md, "The platform layer").
inline constexpr int kAlertFirstButtonReturn = 1000;

// Modal alerts and bringing the program to the front.
class Alerts {
public:
    virtual ~Alerts() = default;
    // Brings the program in front of other programs' windows.
    virtual void activateIgnoringOtherApps() = 0;
    // Shows `alert` and blocks until it is answered; returns the chosen button
    // (kAlertFirstButtonReturn + its index), or another value when dismissed otherwise.
    virtual int runModal(const Alert& alert) = 0;
};

} // namespace mirelo
