// SPDX-License-Identifier: MIT
#pragma once

#include "platform/UserNotifications.h"
#include "platform/sim/SimMainLoop.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mirelo {

// The notification centre with a scripted authorisation. Completions are posted onto the
// SimMainLoop, so they run later (at the next advance or runPending), never inside the call.
class SimUserNotifications final : public UserNotifications {
public:
    explicit SimUserNotifications(SimMainLoop& mainLoop) : mainLoop_(mainLoop) {}

    void setDelegate(std::shared_ptr<NotificationDelegate> delegate) override;
    // Answers with the status as it is at the time of the call.
    void getAuthorizationStatus(std::function<void(AuthorizationStatus)> completion) override;
    // Answers with the scripted answer while the status is NotDetermined, and then stores the
    // user's choice (Authorized or Denied). Once decided, answers from the stored status
    // (granted for Authorized, Provisional and Ephemeral) with no error.
    void requestAuthorization(
        AuthorizationOptions options,
        std::function<void(bool granted, std::optional<std::string> error)> completion) override;
    void add(const NotificationRequest& request) override;

    // Scripting. The status starts NotDetermined; the user's answer starts as a grant.
    void setAuthorizationStatus(AuthorizationStatus status) { status_ = status; }
    AuthorizationStatus authorizationStatus() const { return status_; }
    void setAuthorizationAnswer(bool granted, std::optional<std::string> error = std::nullopt) {
        answerGranted_ = granted;
        answerError_ = std::move(error);
    }

    // What was done: the installed delegate (and how often one was set), the status queries,
    // the options of each authorisation request, and every request added, oldest first.
    const std::shared_ptr<NotificationDelegate>& delegate() const { return delegate_; }
    int delegateSetCount() const { return delegateSets_; }
    int statusQueries() const { return statusQueries_; }
    const std::vector<AuthorizationOptions>& authorizationRequests() const {
        return authorizationRequests_;
    }
    const std::vector<NotificationRequest>& addedRequests() const { return added_; }

private:
    SimMainLoop& mainLoop_;
    AuthorizationStatus status_ = AuthorizationStatus::NotDetermined;
    bool answerGranted_ = true;
    std::optional<std::string> answerError_;
    std::shared_ptr<NotificationDelegate> delegate_;
    int delegateSets_ = 0;
    int statusQueries_ = 0;
    std::vector<AuthorizationOptions> authorizationRequests_;
    std::vector<NotificationRequest> added_;
};

} // namespace mirelo
