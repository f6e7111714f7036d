// SPDX-License-Identifier: MIT
#include "platform/sim/SimLoginItem.h"

namespace mirelo {

// Every call is recorded first, so failed calls show in calls() too.
LoginItemStatus SimLoginItem::status() {
    calls_.push_back(Call::Status);
    return status_;
}

// A scripted failure stays until cleared, so every later call fails, returning the description and
// leaving status_ unchanged.
std::optional<std::string> SimLoginItem::registerItem() {
    calls_.push_back(Call::Register);
    if (registerFailure_) {
        return registerFailure_;
    }
    status_ = statusAfterRegister_;
    return std::nullopt;
}

std::optional<std::string> SimLoginItem::unregisterItem() {
    calls_.push_back(Call::Unregister);
    if (unregisterFailure_) {
        return unregisterFailure_;
    }
    status_ = LoginItemStatus::NotRegistered;
    return std::nullopt;
}

} // namespace mirelo
