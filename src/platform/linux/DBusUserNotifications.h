#pragma once

#include "platform/UserNotifications.h"

#include <QObject>

#include <memory>
#include <mutex>

class QDBusConnection;

namespace mirelo {

// The program's notifications through the desktop's notification server
// (org.freedesktop.Notifications on the session bus). There is nobody to ask for permission:
// the status is Authorized while a server owns the name or the bus can start one, else Denied.
// Nothing here blocks: every call is queued to the main thread and answered from there, later.
// Make it on the main thread.
class DBusUserNotifications final : public UserNotifications {
public:
    // On the session bus.
    DBusUserNotifications();
    // On `bus` (for tests).
    explicit DBusUserNotifications(const QDBusConnection& bus);
    ~DBusUserNotifications() override;
    DBusUserNotifications(const DBusUserNotifications&) = delete;
    DBusUserNotifications& operator=(const DBusUserNotifications&) = delete;

    // Kept for the program's life. Servers show every notification the same way whether or not
    // the program is in front, so it is never asked.
    void setDelegate(std::shared_ptr<NotificationDelegate> delegate) override;
    void getAuthorizationStatus(std::function<void(AuthorizationStatus)> completion) override;
    // Granted while a server exists; the options are for the server to honour (the sound hint).
    void requestAuthorization(
        AuthorizationOptions options,
        std::function<void(bool granted, std::optional<std::string> error)> completion) override;
    void add(const NotificationRequest& request) override;

private:
    // Finds out whether a server is there and calls `done` with the answer, or with an error
    // text when the bus could not tell.
    void queryServer(std::function<void(bool present, std::optional<std::string> error)> done);

    std::unique_ptr<QDBusConnection> bus_;
    std::mutex delegateMutex_;
    std::shared_ptr<NotificationDelegate> delegate_;
    QObject context_; // lives on the main thread; receives the queued calls and the replies
};

} // namespace mirelo
