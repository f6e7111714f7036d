// SPDX-License-Identifier: MIT
#pragma once

#include "platform/UserNotifications.h"
#include "platform/UserText.h"

#include <string_view>

namespace mirelo {

inline constexpr std::string_view kCodeCopiedTitle = userText("Mirelo", "Verification code copied");
inline constexpr std::string_view kCodeCopiedBody =
    userText("Mirelo", "Paste it where you need it.");

// Tells the user a code is waiting on the clipboard. Asks for permission to notify the first
// time; a refusal silences every later call. Returns at once; the notification is posted from
// the service's completion, on whatever thread that runs. Neither the code nor its source
// reaches the notification.
void showNotification(UserNotifications& center, std::string_view otp, std::string_view source);

} // namespace mirelo
