// SPDX-License-Identifier: MIT
#pragma once

#include "platform/UserNotifications.h"

#include <QObject>

#include <memory>
#include <mutex>

namespace mirelo {

// The program's notifications through the desktop's notification server
// (org.freedesktop.Notifications on the session bus). There is nobody to ask for permission:
// the status is Authorized while a server owns the name or the bus can start one, else Denied.
// Nothing here blocks but a (re)connection: every call is queued to the main thread and answered
// from there, later (GDBus replies arrive through GLib's default main context, which Qt's event
// loop runs). The connection to the session bus is of its own; when the bus went away it is made
// again before the next call (at the address DBUS_SESSION_BUS_ADDRESS names then). Make it on the
// main thread.
class DBusUserNotifications final : public UserNotifications {
public:
    DBusUserNotifications();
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
    // Sends Notify; once more on a new connection when the old one turns out to be gone.
    void sendNotify(const NotificationRequest& request, bool retried);

    struct Bus; // the connection, made again when lost; GDBus stays out of this header
    std::unique_ptr<Bus> bus_;
    std::mutex delegateMutex_;
    std::shared_ptr<NotificationDelegate> delegate_;
    QObject context_; // lives on the main thread; receives the queued calls and the replies
};

} // namespace mirelo
