// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Platform.h"
#include "state/ChangeNotifier.h"
#include "state/OTPEntry.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirelo {

class AccessibilityDragPanelController;
class NotificationWatcher;

// The program's one state object and the controller behind the popover: monitoring on and off,
// the recent codes, the permission to read banners and the path to it, launch at login, and the
// status line. Views observe it and call its operations. Main thread only.
class AppState : public std::enable_shared_from_this<AppState> {
public:
    // The preference that has monitoring search banners with the wider recognizer; read when
    // the state object is made, off when missing.
    static constexpr std::string_view kRecogniseMoreCodesKey = "recogniseMoreCodes";

    // Makes the state object and runs the start-up sequence: reads the login item and the
    // permission, starts monitoring when permitted, and schedules the follow-up and the cleanup.
    static std::shared_ptr<AppState> make(const Platform& platform);
    ~AppState();
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    // Called just before every write of any published property below.
    [[nodiscard]] Subscription observe(std::function<void()> willChange) {
        return objectWillChange_.subscribe(std::move(willChange));
    }

    // Published properties.
    bool isMonitoring() const { return isMonitoring_.get(); }
    const std::vector<OTPEntry>& recentOTPs() const { return recentOTPs_.get(); }
    bool hasAccessibilityPermission() const { return hasAccessibilityPermission_.get(); }
    bool launchAtLoginEnabled() const { return launchAtLoginEnabled_.get(); }
    const std::string& statusMessage() const { return statusMessage_.get(); }

    // The clock the entries' ages are read from.
    TimePoint now() const { return platform_.mainLoop.now(); }
    // The running watcher, if any (for tests and diagnostics).
    const NotificationWatcher* watcher() const { return notifWatcher_.get(); }

    // Monitoring.
    void startMonitoring();
    void stopMonitoring();
    void toggleMonitoring();

    // Recent codes.
    void addOTP(const std::string& code, const std::string& source);
    void copyOTP(const OTPEntry& entry);

    // The permission to read banners.
    void checkPermissions();
    void requestAccessibility();
    void promptForAccessibilityIfNeeded();

    // Launch at login.
    void refreshLaunchAtLoginStatus();
    void setLaunchAtLogin(bool enabled);
    void promptForLaunchAtLoginIfNeeded();

private:
    explicit AppState(const Platform& platform);
    void start();
    void handleAXPermissionLost();
    void cleanupOldOTPs();
    void startPollingForPermission();
    void schedulePermissionPoll(Seconds interval, std::optional<TimePoint> deadline);
    void pollPermission(const std::shared_ptr<Timer>& timer, std::optional<TimePoint> deadline);

    Platform platform_;
    ChangeNotifier objectWillChange_;
    Published<bool> isMonitoring_{objectWillChange_, true};
    Published<std::vector<OTPEntry>> recentOTPs_{objectWillChange_, {}};
    Published<bool> hasAccessibilityPermission_{objectWillChange_, false};
    Published<bool> launchAtLoginEnabled_{objectWillChange_, false};
    Published<std::string> statusMessage_{objectWillChange_, "Starting..."};
    std::shared_ptr<NotificationWatcher> notifWatcher_;
    std::shared_ptr<Timer> cleanupTimer_;
    std::shared_ptr<Timer> permissionPollTimer_;
    // From a loss that the watcher reported until the poll sees the permission back.
    bool permissionLost_ = false;
    // Whether each monitoring run's watcher is made with the wider recognizer.
    bool recogniseMoreCodes_;
    const std::shared_ptr<AccessibilityDragPanelController> dragPanelController_;
};

} // namespace mirelo
