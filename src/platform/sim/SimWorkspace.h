// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Workspace.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mirelo {

// A desktop that records the links opened and the quit requests, and lets tests make other
// programs quit.
class SimWorkspace final : public Workspace {
public:
    void openURL(std::string_view url) override { openedURLs_.emplace_back(url); }
    ObserverToken addTerminationObserver(TerminationObserver observer) override;
    void removeTerminationObserver(ObserverToken token) override { observers_.erase(token); }
    std::string applicationFileURL() override { return applicationFileURL_; }
    void terminate() override { ++terminateCount_; }

    // Tells every observer registered now that a program quit, with that program, or nothing
    // when it cannot be told. Call it from the test (or from a scheduled call) as the event
    // itself; an observer removed by an earlier one is not called.
    void simulateTermination(const std::optional<RunningApplication>& application);
    void setApplicationFileURL(std::string url) { applicationFileURL_ = std::move(url); }

    // The links opened, oldest first.
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }
    std::size_t terminationObserverCount() const { return observers_.size(); }
    // How often the program asked to be ended.
    int terminateCount() const { return terminateCount_; }

private:
    std::vector<std::string> openedURLs_;
    std::map<ObserverToken, TerminationObserver> observers_;
    ObserverToken nextToken_ = 1;
    std::string applicationFileURL_ = "file:///usr/share/applications/mirelo.desktop";
    int terminateCount_ = 0;
};

} // namespace mirelo
