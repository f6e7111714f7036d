// SPDX-License-Identifier: MIT
#include "platform/sim/SimAlerts.h"

#include <algorithm>

namespace mirelo {

// A default-constructed Event is an activation, recorded in the same sequence as alerts.
void SimAlerts::activateIgnoringOtherApps() {
    events_.push_back(Event{});
}

// The alert is recorded before answering; queued answers are used oldest first, then the default
// answer for every later alert.
int SimAlerts::runModal(const Alert& alert) {
    events_.push_back(Event{Event::Kind::Alert, alert});
    if (answers_.empty()) {
        return defaultAnswer_;
    }
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

// Filters the shared sequence, keeping its order.
std::vector<Alert> SimAlerts::alerts() const {
    std::vector<Alert> result;
    for (const auto& event : events_) {
        if (event.kind == Event::Kind::Alert) {
            result.push_back(event.alert);
        }
    }
    return result;
}

int SimAlerts::activationCount() const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [](const Event& e) {
        return e.kind == Event::Kind::Activation;
    }));
}

} // namespace mirelo
