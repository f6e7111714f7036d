// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Accessibility.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace mirelo {

// The link that opens the desktop's accessibility settings, and the identifier under which the
// settings application is reported when it quits. Every workspace service answers in these terms:
// they are another platform's, and the Linux workspace maps them to the desktop's own settings
// application (docs/design.md, "The platform layer").
inline constexpr std::string_view kAccessibilitySettingsURL =
    "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility";
inline constexpr std::string_view kSettingsApplicationIdentifier = "com.apple.systempreferences";

// The desktop around the program: opening links, other programs quitting, the program's own
// file and quitting it.
class Workspace {
public:
    using TerminationObserver = std::function<void(const std::optional<RunningApplication>&)>;
    using ObserverToken = int;

    virtual ~Workspace() = default;
    // Asks the desktop to open `url`; whether it did is not reported.
    virtual void openURL(std::string_view url) = 0;
    // Calls `observer` on the main thread once for each program that quits, with that program,
    // or nothing when it cannot be told. The token removes the observer again.
    virtual ObserverToken addTerminationObserver(TerminationObserver observer) = 0;
    // Harmless for a token already removed.
    virtual void removeTerminationObserver(ObserverToken token) = 0;
    // The file URL that stands for the program (dragged into permission lists and the like).
    virtual std::string applicationFileURL() = 0;
    // Ends the program after the current event.
    virtual void terminate() = 0;
};

} // namespace mirelo
