// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Accessibility.h"
#include "platform/linux/banner/BannerBus.h"
#include "platform/linux/glib/SessionBus.h"

#include <gio/gio.h>

#include <functional>

namespace mirelo {

// Banners as the notification daemon itself exposes them over AT-SPI: the element tree of the
// process that owns org.freedesktop.Notifications. Daemons built on GTK expose their banners;
// others may expose nothing. Calls into the daemon wait at most kCallTimeoutMs, and once one has
// timed out the rest of that application element's walk fails at once, so a hung daemon costs
// one timeout per poll. Main thread only; libatspi dispatches on the default main context and
// stays initialised for the life of the process.
class AtspiSource final : public Accessibility {
public:
    static constexpr int kCallTimeoutMs = 200;

    AtspiSource();
    ~AtspiSource() override;
    AtspiSource(const AtspiSource&) = delete;
    AtspiSource& operator=(const AtspiSource&) = delete;

    // Whether the accessibility bus answers (within kCallTimeoutMs).
    bool isProcessTrusted() override;
    // The notification daemon's process, when one owns org.freedesktop.Notifications.
    std::vector<RunningApplication> runningApplications() override;
    // The AT-SPI application whose process is `pid`, or null when none is registered.
    AXElementRef createApplicationElement(int pid) override;
    // AXTitle: name; AXValue: text content, else numeric value; AXDescription: description;
    // AXRoleDescription: localised role name; AXRole: role ("AXMenuBar" for a menu bar);
    // AXChildren: children; AXWindows: the children that are windows, frames or alerts.
    // kAXErrorFailure when the daemon does not answer in time.
    AXAttributeRead copyAttributeValue(const AXElementRef& element,
                                       std::string_view attribute) override;
    // The accessibility bus is not watched between reads: the poll finds banners.
    void setBannerPostedHandler(std::function<void()> /*handler*/) override {}
    // A daemon's banner windows do not say which application posted them.
    bool knowsBannerSenders() const override { return false; }

private:
    glib::ConnectionPtr lookup_;
};

} // namespace mirelo
