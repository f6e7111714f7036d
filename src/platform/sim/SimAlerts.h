// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Alerts.h"

#include <deque>
#include <vector>

namespace mirelo {

// Alerts answered from a script. Records each alert shown and each activation, in one sequence,
// so tests can check that the program came to the front before an alert.
class SimAlerts final : public Alerts {
public:
    struct Event {
        enum class Kind { Activation, Alert };
        Kind kind = Kind::Activation;
        Alert alert; // the alert shown, for Kind::Alert
        bool operator==(const Event&) const = default;
    };

    void activateIgnoringOtherApps() override;
    // Answers with the next scripted answer, or with the default answer when none is left.
    int runModal(const Alert& alert) override;

    // Queues answers for the next alerts, one each, in order.
    void queueAnswer(int answer) { answers_.push_back(answer); }
    // The answer of alerts with nothing queued; starts as the second button (declining).
    void setDefaultAnswer(int answer) { defaultAnswer_ = answer; }

    // Activations and alerts, oldest first.
    const std::vector<Event>& events() const { return events_; }
    // Only the alerts shown, oldest first.
    std::vector<Alert> alerts() const;
    int activationCount() const;

private:
    std::deque<int> answers_;
    int defaultAnswer_ = kAlertFirstButtonReturn + 1;
    std::vector<Event> events_;
};

} // namespace mirelo
