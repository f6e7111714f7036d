// SPDX-License-Identifier: MIT
#pragma once

#include "platform/MainLoop.h"
#include "platform/Uuid.h"

#include <cstdint>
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

    // The age at `now` in whole units, the fraction dropped toward zero: seconds up to 59,
    // minutes up to 59, then hours. A timestamp in the future (the clock was set back) gives a
    // negative number of seconds.
    enum class AgeUnit { Second, Minute, Hour };
    struct Age {
        int64_t count;
        AgeUnit unit;
        bool operator==(const Age&) const = default;
    };
    Age age(TimePoint now) const;

    // The age at `now` as "12s ago", "3m ago" or "2h ago" (the views show it in the user's
    // language, from age()).
    std::string timeAgo(TimePoint now) const;
};

} // namespace mirelo
