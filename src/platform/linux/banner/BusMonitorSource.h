// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Accessibility.h"
#include "platform/linux/banner/BannerBus.h"
#include "platform/linux/banner/BannerSenders.h"
#include "platform/linux/banner/BannerStore.h"
#include "platform/linux/banner/BusMonitorStream.h"
#include "platform/linux/glib/GLibPtr.h"
#include "platform/linux/glib/SessionBus.h"

#include <gio/gio.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace mirelo {

namespace banner {
struct MonitorInbox;
}

// Banners as the session bus carries them: a private connection monitors the notification
// traffic (Notify and its reply, CloseNotification, NotificationClosed, org.gtk.Notifications,
// the portal) and keeps the banners open now. The process that owns
// org.freedesktop.Notifications is the notification centre; each open banner, newest first, is
// one of its windows, whose three children hold the application name, the summary and the body
// as values. Banners this process posted are never listed (see BannerSenders for whose
// messages count). The monitor connection never sends once it is a monitor (BusMonitorStream
// reads it); look-ups use a second connection. Main thread only; the bus traffic is handed to
// the thread-default main context it was made on.
class BusMonitorSource final : public Accessibility {
public:
    // Connects and asks the bus to become a monitor; whether it was accepted is connected().
    BusMonitorSource();
    ~BusMonitorSource() override;
    BusMonitorSource(const BusMonitorSource&) = delete;
    BusMonitorSource& operator=(const BusMonitorSource&) = delete;

    // Whether the bus accepted the monitor and it is still connected. Does not reconnect.
    bool connected() const;
    // Why the last attempt to become a monitor failed, empty when it did not.
    const std::string& lastError() const { return lastError_; }
    // Closes the monitor connection the way the bus does when it drops a monitor (for the
    // end-to-end tests); the next trust query reconnects, if the bus lets it.
    void dropMonitor();

    // Whether the monitor is connected; when it is not, tries once to connect again.
    bool isProcessTrusted() override;
    // The notification daemon's process, when one owns org.freedesktop.Notifications.
    std::vector<RunningApplication> runningApplications() override;
    // The notification centre's element when `pid` is the daemon's process, else null.
    AXElementRef createApplicationElement(int pid) override;
    // Answers from the banners open now; kAXErrorAPIDisabled while the monitor is down.
    AXAttributeRead copyAttributeValue(const AXElementRef& element,
                                       std::string_view attribute) override;
    // Called after the monitor has heard a banner posted or replaced (Notify, or an
    // application's or the portal's AddNotification).
    void setBannerPostedHandler(std::function<void()> handler) override {
        bannerPosted_ = std::move(handler);
    }
    // Each banner window tells the application name of its Notify call, or the application id
    // of an org.gtk.Notifications one; the portal's banners, which do not say, tell nothing.
    bool knowsBannerSenders() const override { return true; }

private:
    friend struct banner::MonitorInbox;

    // A new monitor connection handing its messages to the inbox, or null (lastError_ says
    // why).
    std::unique_ptr<banner::BusMonitorStream> openMonitor();
    void connect();
    void disconnect();
    void drain();
    GDBusConnection* lookupConnection();
    std::optional<int> daemonPid();
    bool isOwnConnection(const std::string& uniqueName);

    glib::MainContextPtr context_;
    std::shared_ptr<banner::MonitorInbox> inbox_;
    std::unique_ptr<banner::BusMonitorStream> monitor_;
    glib::ConnectionPtr lookup_;
    std::string lastError_;
    std::function<void()> bannerPosted_;
    banner::BannerStore store_;
    banner::BannerSenders senders_;
    std::unordered_map<std::string, bool> ownConnections_; // unique name -> ours
    bool pidKnown_ = false;
    std::optional<int> pid_;
};

} // namespace mirelo
