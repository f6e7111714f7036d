// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mirelo {

// This seam speaks another platform's accessibility vocabulary (its error codes, attribute and
// role names, the notification centre's identifier): the watcher is written in it, and each
// Linux banner source answers in it (docs/design.md, "Banner sources on Linux").

// An opaque, reference-counted handle to a user-interface element of another process. Only the
// accessibility service that made it knows what is inside.
class AXElement {
public:
    virtual ~AXElement() = default;
};
using AXElementRef = std::shared_ptr<const AXElement>;

// What an attribute holds. `Other` stands for every kind the program does not use (attributed
// strings, booleans, points...).
struct AXOtherValue {
    bool operator==(const AXOtherValue&) const = default;
};
using AXValue =
    std::variant<std::monostate, std::string, double, std::vector<AXElementRef>, AXOtherValue>;

// The outcome of one attribute read: an error code (0 = success) and, on success, a value that
// may still be absent (std::monostate).
struct AXAttributeRead {
    int error = 0;
    AXValue value;
};

inline constexpr int kAXErrorSuccess = 0;
inline constexpr int kAXErrorFailure = -25200;
inline constexpr int kAXErrorAPIDisabled = -25211;
inline constexpr int kAXErrorNoValue = -25212;

// The names the program reads elements by, and the identifier under which the process that
// shows notification banners is listed among the running applications. Every accessibility
// service answers in these terms.
inline constexpr std::string_view kNotificationCenterIdentifier = "com.apple.notificationcenterui";
inline constexpr std::string_view kAXWindowsAttribute = "AXWindows";
inline constexpr std::string_view kAXChildrenAttribute = "AXChildren";
inline constexpr std::string_view kAXRoleAttribute = "AXRole";
inline constexpr std::string_view kAXValueAttribute = "AXValue";
inline constexpr std::string_view kAXTitleAttribute = "AXTitle";
inline constexpr std::string_view kAXDescriptionAttribute = "AXDescription";
inline constexpr std::string_view kAXHelpAttribute = "AXHelp";
inline constexpr std::string_view kAXRoleDescriptionAttribute = "AXRoleDescription";
inline constexpr std::string_view kAXMenuBarRole = "AXMenuBar";
inline constexpr std::string_view kAXWindowRole = "AXWindow";
inline constexpr std::string_view kAXStaticTextRole = "AXStaticText";
// Read from a banner window only: the application that posted the banner, as it named itself
// to the notification server (a string). Not one of the texts a banner shows: it is never
// searched for codes. Sources that do not know the sender answer kAXErrorNoValue.
inline constexpr std::string_view kBannerApplicationAttribute = "MireloBannerApplication";

struct RunningApplication {
    std::optional<std::string> bundleIdentifier; // absent for processes without one
    int processIdentifier = 0;
};

// Reading other processes' on-screen elements. Calls block the main thread while the other
// process answers; implementations keep that short.
class Accessibility {
public:
    virtual ~Accessibility() = default;
    // True while the program may read other processes' elements; cheap enough to ask each second.
    virtual bool isProcessTrusted() = 0;
    // The running applications, in the platform's order.
    virtual std::vector<RunningApplication> runningApplications() = 0;
    // The application-wide element of process `pid`, or null when it cannot be made.
    virtual AXElementRef createApplicationElement(int pid) = 0;
    // Reads `attribute` of `element`. Failure is a non-zero error and no value; never throws.
    virtual AXAttributeRead copyAttributeValue(const AXElementRef& element,
                                               std::string_view attribute) = 0;
    // Where banners are heard of as they are posted (the bus monitor), `handler` is called on
    // the main thread after a banner was posted or replaced, so that a reader may look at once
    // instead of at its next poll; an empty handler stops the calls. Elsewhere it is never
    // called, and the poll alone finds banners.
    virtual void setBannerPostedHandler(std::function<void()> handler) = 0;
    // Whether banner windows tell which application posted them (kBannerApplicationAttribute).
    // Fixed for the service's life.
    virtual bool knowsBannerSenders() const = 0;
};

} // namespace mirelo
