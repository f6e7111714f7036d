// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace mirelo {

// Linux has no per-application notification permission: a notification server on the session
// bus means Authorized, none Denied; NotDetermined, Provisional and Ephemeral come only from the
// simulated platform (docs/design.md, "The platform layer").
enum class AuthorizationStatus { NotDetermined, Denied, Authorized, Provisional, Ephemeral };

struct AuthorizationOptions {
    bool alert = false;
    bool sound = false;
    bool operator==(const AuthorizationOptions&) const = default;
};

struct PresentationOptions {
    bool banner = false;
    bool sound = false;
    bool operator==(const PresentationOptions&) const = default;
};

// A local notification to show at once.
struct NotificationRequest {
    std::string identifier; // unique per request, so requests never replace one another
    std::string title;
    std::string body;
    bool defaultSound = false;
    // Gone from the desktop's notification list once its banner has gone. A code's notice is;
    // a notice the user may need to read again later is not.
    bool transient = true;
    bool operator==(const NotificationRequest&) const = default;
};

// Asked how to present a notification that arrives while the program is in front.
class NotificationDelegate {
public:
    virtual ~NotificationDelegate() = default;
    virtual PresentationOptions willPresent(const NotificationRequest& request) = 0;
};

// The program's notification centre. Completions run later, on a thread of the service's
// choosing (not necessarily the main thread); every method may be called from any thread.
class UserNotifications {
public:
    virtual ~UserNotifications() = default;
    // Installs the delegate; the service keeps it alive. Installing the one already installed
    // changes nothing.
    virtual void setDelegate(std::shared_ptr<NotificationDelegate> delegate) = 0;
    // Calls `completion` later with the current authorisation status.
    virtual void getAuthorizationStatus(std::function<void(AuthorizationStatus)> completion) = 0;
    // Asks the user once (later calls answer from the stored choice); `completion` gets the
    // granted flag and, when something failed, an error description.
    virtual void requestAuthorization(
        AuthorizationOptions options,
        std::function<void(bool granted, std::optional<std::string> error)> completion) = 0;
    // Posts the notification; whether that worked is not reported.
    virtual void add(const NotificationRequest& request) = 0;
};

} // namespace mirelo
