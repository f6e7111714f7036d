// SPDX-License-Identifier: MIT
#pragma once

#include "platform/LoginItem.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mirelo {

// A login item with a scripted status and scripted failures; records every call.
class SimLoginItem final : public LoginItem {
public:
    enum class Call { Status, Register, Unregister };

    LoginItemStatus status() override;
    // Fails with the scripted description, leaving the status alone; otherwise the status
    // becomes statusAfterRegister (Enabled unless scripted).
    std::optional<std::string> registerItem() override;
    // Fails with the scripted description, leaving the status alone; otherwise the status
    // becomes NotRegistered.
    std::optional<std::string> unregisterItem() override;

    void setStatus(LoginItemStatus status) { status_ = status; }
    // Some systems register the item but wait for the user's approval.
    void setStatusAfterRegister(LoginItemStatus status) { statusAfterRegister_ = status; }
    // Every later register / unregister call fails with `description` (nothing: they succeed).
    void setRegisterFailure(std::optional<std::string> description) {
        registerFailure_ = std::move(description);
    }
    void setUnregisterFailure(std::optional<std::string> description) {
        unregisterFailure_ = std::move(description);
    }

    // Every call, oldest first.
    const std::vector<Call>& calls() const { return calls_; }

private:
    LoginItemStatus status_ = LoginItemStatus::NotRegistered;
    LoginItemStatus statusAfterRegister_ = LoginItemStatus::Enabled;
    std::optional<std::string> registerFailure_;
    std::optional<std::string> unregisterFailure_;
    std::vector<Call> calls_;
};

} // namespace mirelo
