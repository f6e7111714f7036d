// SPDX-License-Identifier: MIT
#pragma once

#include "platform/FloatingPanel.h"

#include <memory>
#include <utility>
#include <vector>

namespace mirelo {

// What happened to one panel. The factory keeps it after the panel itself is destroyed.
struct SimPanelRecord {
    double width = 0;
    double height = 0;
    Point origin;                  // the current origin, on whole pixels as a real window's
    std::vector<Point> originsSet; // every setFrameOrigin argument, oldest first
    int orderFrontCount = 0;
    int orderOutCount = 0;
    bool onScreen = false; // ordered front and not ordered out since
    bool alive = true;     // false once the program destroyed the panel
};

// A panel that writes everything done to it into its record.
class SimFloatingPanel final : public FloatingPanel {
public:
    explicit SimFloatingPanel(std::shared_ptr<SimPanelRecord> record)
        : record_(std::move(record)) {}
    SimFloatingPanel(const SimFloatingPanel&) = delete;
    SimFloatingPanel& operator=(const SimFloatingPanel&) = delete;
    ~SimFloatingPanel() override {
        record_->alive = false;
        record_->onScreen = false;
    }

    Point frameOrigin() const override { return record_->origin; }
    void setFrameOrigin(Point origin) override {
        record_->origin = wholePixelOrigin(origin);
        record_->originsSet.push_back(origin);
    }
    void orderFrontRegardless() override {
        ++record_->orderFrontCount;
        record_->onScreen = true;
    }
    void orderOut() override {
        ++record_->orderOutCount;
        record_->onScreen = false;
    }

private:
    std::shared_ptr<SimPanelRecord> record_;
};

// Makes SimFloatingPanels and keeps the record of each, in the order they were made.
class SimFloatingPanelFactory final : public FloatingPanelFactory {
public:
    std::unique_ptr<FloatingPanel> createPanel(double width, double height) override {
        auto record = std::make_shared<SimPanelRecord>();
        record->width = width;
        record->height = height;
        panels_.push_back(record);
        return std::make_unique<SimFloatingPanel>(std::move(record));
    }

    const std::vector<std::shared_ptr<SimPanelRecord>>& panels() const { return panels_; }
    // The record of the most recent panel, or null when none was made.
    std::shared_ptr<SimPanelRecord> lastPanel() const {
        return panels_.empty() ? nullptr : panels_.back();
    }

private:
    std::vector<std::shared_ptr<SimPanelRecord>> panels_;
};

} // namespace mirelo
