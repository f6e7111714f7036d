// SPDX-License-Identifier: MIT
#include "delivery/CodeCopiedNotification.h"

#include "platform/Uuid.h"

#include <memory>
#include <string>

namespace mirelo {
namespace {

// Shows the banner, with its sound, also while the program itself is in front.
class PresentInFrontDelegate final : public NotificationDelegate {
public:
    PresentationOptions willPresent(const NotificationRequest&) override {
        return {.banner = true, .sound = true};
    }
};

// One delegate for the whole process, made on first use.
const std::shared_ptr<NotificationDelegate>& notificationDelegate() {
    static const std::shared_ptr<NotificationDelegate> delegate =
        std::make_shared<PresentInFrontDelegate>();
    return delegate;
}

// Posts the notification. Runs on the service's completion thread, so it touches nothing but
// the service.
void deliver(UserNotifications& center) {
    center.add({.identifier = Uuid::random().toString(),
                .title = std::string(kCodeCopiedTitle),
                .body = std::string(kCodeCopiedBody),
                .defaultSound = true});
}

} // namespace

// The notification is the same for every code: the code and its source are not shown, and not
// carried into the completions either.
void showNotification(UserNotifications& center, std::string_view /*otp*/,
                      std::string_view /*source*/) {
    center.setDelegate(notificationDelegate());
    center.getAuthorizationStatus([&center](AuthorizationStatus status) {
        switch (status) {
        case AuthorizationStatus::NotDetermined:
            // The error that may come with the answer changes nothing: only the grant counts.
            center.requestAuthorization({.alert = true, .sound = true},
                                        [&center](bool granted, const std::optional<std::string>&) {
                                            if (granted) {
                                                deliver(center);
                                            }
                                        });
            break;
        case AuthorizationStatus::Denied:
            break;
        default: // authorised, provisional, ephemeral and any later kind
            deliver(center);
            break;
        }
    });
}

} // namespace mirelo
