// SPDX-License-Identifier: MIT
#pragma once

#include "platform/linux/banner/BannerStore.h"

#include <functional>
#include <optional>
#include <string>

namespace mirelo::banner {

// Decides, from who sent each monitored event and to whom, which events describe the banners
// of the server that owns org.freedesktop.Notifications:
//
// - a Notify or CloseNotification call counts when it is addressed to the server (by the
//   well-known name or by the owner's unique name), and a Notify not when it comes from this
//   process (the program's own notifications are never read);
// - a server may relay each call to another connection (GNOME Shell's helper owns the name and
//   calls the shell's unique name): such a call from the owner is not another banner, but it
//   names the relay, whose NotificationClosed then counts besides the owner's;
// - replies count only from the owner; a change of owner forgets the relay.
//
// Senders are the unique names the bus stamps on messages, so no client can pass for another.
// Main thread only; the look-ups may block briefly.
class BannerSenders {
public:
    struct Lookups {
        // The unique name that owns the well-known `name` now; nothing when none does or the bus
        // did not answer.
        std::function<std::optional<std::string>(const std::string& name)> nameOwner;
        // Whether the connection with this unique name belongs to this process.
        std::function<bool(const std::string& uniqueName)> isOwnConnection;
    };

    explicit BannerSenders(Lookups lookups) : lookups_(std::move(lookups)) {}

    // Starts afresh with `owner` (a unique name; nothing when the name has no owner), after the
    // monitor (re)connected.
    void reset(std::optional<std::string> owner);
    // Whether `event` may change the open banners; follows the owner and the relay.
    bool admit(const BannerEvent& event);

    const std::optional<std::string>& owner() const { return owner_; }
    const std::optional<std::string>& relay() const { return relay_; }

private:
    bool addressedToServer(const std::string& destination) const;
    bool fromOwner(const std::string& sender) const { return owner_ && sender == *owner_; }

    Lookups lookups_;
    std::optional<std::string> owner_;
    std::string relayAddress_;         // as the owner addresses the relay
    std::optional<std::string> relay_; // its unique name
};

} // namespace mirelo::banner
