// SPDX-License-Identifier: MIT
#include "platform/linux/banner/BannerSenders.h"

#include "platform/linux/banner/BannerBus.h"
#include "platform/linux/banner/BannerLog.h"

#include <type_traits>

namespace mirelo::banner {

void BannerSenders::reset(std::optional<std::string> owner) {
    owner_ = std::move(owner);
    relayAddress_.clear();
    relay_.reset();
}

bool BannerSenders::addressedToServer(const std::string& destination) const {
    return destination == kNotificationsName || (owner_ && destination == *owner_);
}

bool BannerSenders::admit(const BannerEvent& event) {
    return std::visit(
        [&](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, NotifyCall>) {
                if (addressedToServer(e.destination)) {
                    if (fromOwner(e.sender)) {
                        return false;
                    }
                    if (lookups_.isOwnConnection(e.sender)) {
                        qCDebug(lcBanner) << "skipping a notification this program posted";
                        return false;
                    }
                    return true;
                }
                if (fromOwner(e.sender) && e.destination != relayAddress_) {
                    relayAddress_ = e.destination;
                    relay_ = e.destination.starts_with(':') ? std::optional(e.destination)
                                                            : lookups_.nameOwner(e.destination);
                    qCInfo(lcBanner)
                        << "the notification server" << owner_->c_str() << "relays its calls to"
                        << (relay_ ? relay_->c_str() : "(unknown)");
                }
                return false;
            } else if constexpr (std::is_same_v<E, NotifyReply>) {
                return fromOwner(e.sender);
            } else if constexpr (std::is_same_v<E, CloseNotification>) {
                return addressedToServer(e.destination);
            } else if constexpr (std::is_same_v<E, NotificationClosed>) {
                return fromOwner(e.sender) || (relay_ && e.sender == *relay_);
            } else if constexpr (std::is_same_v<E, DaemonChanged>) {
                // Known already: the owner looked up after it changed, or the same signal seen
                // again by a second monitor connection.
                if ((e.newOwner.empty() ? std::nullopt : std::optional(e.newOwner)) == owner_) {
                    return false;
                }
                qCInfo(lcBanner) << "the notification server changed hands:"
                                 << (e.oldOwner.empty() ? "(none)" : e.oldOwner.c_str()) << "->"
                                 << (e.newOwner.empty() ? "(none)" : e.newOwner.c_str());
                reset(e.newOwner.empty() ? std::nullopt : std::optional(e.newOwner));
                return true;
            } else {
                static_assert(std::is_same_v<E, KeyedAdd> || std::is_same_v<E, KeyedRemove>);
                return true;
            }
        },
        event);
}

} // namespace mirelo::banner
