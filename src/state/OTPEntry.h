// SPDX-License-Identifier: MIT
#pragma once

#include "platform/MainLoop.h"
#include "platform/Uuid.h"

#include <string>

namespace mirelo {

// One recorded code. A value: copied, never changed after it is made.
struct OTPEntry {
    Uuid id; // made afresh for every entry; rows are keyed by it
    std::string code;
    std::string source;
    TimePoint timestamp;
    // The application whose banner held the code, as it named itself to the notification
    // server: valid UTF-8 of any length; empty when unknown.
    std::string application;

    // A new entry with a fresh id.
    static OTPEntry make(std::string code, std::string source, TimePoint timestamp,
                         std::string application = {});

    // The age at `now` as "12s ago", "3m ago" or "2h ago"; a timestamp in the future (the clock
    // was set back) gives a negative number of seconds.
    std::string timeAgo(TimePoint now) const;
};

} // namespace mirelo
