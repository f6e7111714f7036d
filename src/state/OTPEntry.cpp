// SPDX-License-Identifier: MIT
#include "state/OTPEntry.h"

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

OTPEntry::Age OTPEntry::age(TimePoint now) const {
    const auto seconds = static_cast<int64_t>(Seconds(now - timestamp).count());
    if (seconds <= 59) {
        return {seconds, AgeUnit::Second};
    }
    if (seconds <= 3599) {
        return {seconds / 60, AgeUnit::Minute};
    }
    return {seconds / 3600, AgeUnit::Hour};
}

std::string OTPEntry::timeAgo(TimePoint now) const {
    const Age shown = age(now);
    switch (shown.unit) {
    case AgeUnit::Second:
        return std::to_string(shown.count) + "s ago";
    case AgeUnit::Minute:
        return std::to_string(shown.count) + "m ago";
    case AgeUnit::Hour:
        break;
    }
    return std::to_string(shown.count) + "h ago";
}

} // namespace mirelo
