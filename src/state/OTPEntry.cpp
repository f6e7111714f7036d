// SPDX-License-Identifier: MIT
#include "state/OTPEntry.h"

#include <cstdint>
#include <utility>

namespace mirelo {

OTPEntry OTPEntry::make(std::string code, std::string source, TimePoint timestamp,
                        std::string application) {
    return {.id = Uuid::random(),
            .code = std::move(code),
            .source = std::move(source),
            .timestamp = timestamp,
            .application = std::move(application)};
}

std::string OTPEntry::timeAgo(TimePoint now) const {
    // Whole seconds, the fraction dropped toward zero.
    const auto seconds = static_cast<int64_t>(Seconds(now - timestamp).count());
    if (seconds <= 59) {
        return std::to_string(seconds) + "s ago";
    }
    if (seconds <= 3599) {
        return std::to_string(seconds / 60) + "m ago";
    }
    return std::to_string(seconds / 3600) + "h ago";
}

} // namespace mirelo
