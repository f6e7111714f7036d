// SPDX-License-Identifier: MIT
#include "platform/sim/SimWorkspace.h"

#include <utility>

namespace mirelo {

Workspace::ObserverToken SimWorkspace::addTerminationObserver(TerminationObserver observer) {
    // Tokens count up from 1, so a removed token is not given out again.
    const ObserverToken token = nextToken_++;
    observers_.emplace(token, std::move(observer));
    return token;
}

void SimWorkspace::simulateTermination(const std::optional<RunningApplication>& application) {
    // The tokens are copied first: observers may add or remove entries while they run, which would
    // disturb a loop over the map itself, and an observer added during the pass is not called.
    std::vector<ObserverToken> tokens;
    tokens.reserve(observers_.size());
    for (const auto& [token, observer] : observers_) {
        tokens.push_back(token);
    }
    for (const ObserverToken token : tokens) {
        const auto it = observers_.find(token);
        // Removed by an observer called earlier in this pass.
        if (it == observers_.end()) {
            continue;
        }
        // A copy: the observer may remove itself while it runs.
        const TerminationObserver observer = it->second;
        observer(application);
    }
}

} // namespace mirelo
