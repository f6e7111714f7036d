// SPDX-License-Identifier: MIT
#include "platform/sim/SimUserNotifications.h"

#include <utility>

namespace mirelo {

// Counted on every call, a null delegate included; the new delegate replaces any earlier one.
void SimUserNotifications::setDelegate(std::shared_ptr<NotificationDelegate> delegate) {
    ++delegateSets_;
    delegate_ = std::move(delegate);
}

void SimUserNotifications::getAuthorizationStatus(
    std::function<void(AuthorizationStatus)> completion) {
    ++statusQueries_;
    // The status is captured now, so a setAuthorizationStatus made before the loop runs this task
    // does not change the answer.
    mainLoop_.post([completion = std::move(completion), status = status_] { completion(status); });
}

void SimUserNotifications::requestAuthorization(
    AuthorizationOptions options,
    std::function<void(bool granted, std::optional<std::string> error)> completion) {
    // Recorded before deciding, so every request appears, including those made once the status is
    // settled.
    authorizationRequests_.push_back(options);
    bool granted = false;
    std::optional<std::string> error;
    if (status_ == AuthorizationStatus::NotDetermined) {
        granted = answerGranted_;
        error = answerError_;
        // Only a request made while NotDetermined moves the status; the scripted error goes along
        // with whichever answer was scripted.
        status_ = granted ? AuthorizationStatus::Authorized : AuthorizationStatus::Denied;
    } else {
        granted = status_ == AuthorizationStatus::Authorized ||
                  status_ == AuthorizationStatus::Provisional ||
                  status_ == AuthorizationStatus::Ephemeral;
    }
    // Both the answer and the error are fixed now; the completion sees them only when the main
    // loop runs the task.
    mainLoop_.post([completion = std::move(completion), granted, error = std::move(error)] {
        completion(granted, error);
    });
}

void SimUserNotifications::add(const NotificationRequest& request) {
    added_.push_back(request);
}

} // namespace mirelo
