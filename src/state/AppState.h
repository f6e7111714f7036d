// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Platform.h"
#include "platform/UserText.h"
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
    // The user's settings, kept in the preferences under these keys and read when the state
    // object is made. The wider recognizer for monitoring: off when missing.
    static constexpr std::string_view kRecogniseMoreCodesKey = "recogniseMoreCodes";
    // The applications (as they name themselves to the notification server) whose banners are
    // never searched.
    static constexpr std::string_view kIgnoredApplicationsKey = "ignoredApplications";
    // Seconds after a copy at which the clipboard is cleared, if it still holds the code; off
    // when missing, zero or not a number.
    static constexpr std::string_view kClearClipboardAfterKey = "clearClipboardAfterSeconds";
    // Whether a copy is announced with a notification: on unless stored as false.
    static constexpr std::string_view kShowCopiedNotificationKey = "showCodeCopiedNotification";
    // The range offered for clearing the clipboard, in seconds.
    static constexpr int kMinClearClipboardSeconds = 10;
    static constexpr int kMaxClearClipboardSeconds = 300;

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

    // Settings (published too); each setter stores the value and applies it at once.
    bool recogniseMoreCodes() const { return recogniseMoreCodes_.get(); }
    // Sorted, without duplicates.
    const std::vector<std::string>& ignoredApplications() const {
        return ignoredApplications_.get();
    }
    // Seconds, or nothing when the clipboard is never cleared.
    std::optional<int> clearClipboardAfter() const { return clearClipboardAfter_.get(); }
    bool showCopiedNotification() const { return showCopiedNotification_.get(); }
    // The applications whose banners were seen since the program started, in the order first
    // seen; not stored.
    const std::vector<std::string>& seenApplications() const { return seenApplications_.get(); }
    // Whether the banner source tells which application posted a banner (the AT-SPI source
    // does not: there, no application can be ignored).
    bool bannerSendersKnown() const { return bannerSendersKnown_.get(); }

    // The clock the entries' ages are read from.
    TimePoint now() const { return platform_.mainLoop.now(); }
    // The running watcher, if any (for tests and diagnostics).
    const NotificationWatcher* watcher() const { return notifWatcher_.get(); }

    // Monitoring.
    void startMonitoring();
    void stopMonitoring();
    void toggleMonitoring();

    // Recent codes. `application` posted the banner the code came from (empty when unknown).
    // Each copy, when clearClipboardAfter() is set then, schedules the clipboard's clearing
    // that many seconds later: it is cleared only if it still holds what this copy wrote.
    void addOTP(const std::string& code, const std::string& source,
                const std::string& application = {});
    void copyOTP(const OTPEntry& entry);
    // How many clearings of the clipboard are scheduled and not yet due (for tests and
    // diagnostics).
    int pendingClipboardClears() const { return pendingClipboardClears_; }

    // The permission to read banners.
    void checkPermissions();
    void requestAccessibility();
    void promptForAccessibilityIfNeeded();

    // Settings.
    void setRecogniseMoreCodes(bool enabled);
    bool isApplicationIgnored(std::string_view application) const;
    void setApplicationIgnored(const std::string& application, bool ignored);
    // Seconds are kept within kMinClearClipboardSeconds..kMaxClearClipboardSeconds. A new time
    // applies from the next copy on; turned off, no clearing still scheduled happens.
    void setClearClipboardAfter(std::optional<int> seconds);
    void setShowCopiedNotification(bool enabled);
    // Adds `application` to the applications seen this session, if it is new.
    void noteApplicationSeen(const std::string& application);
    void setBannerSendersKnown(bool known);

    // Launch at login.
    void refreshLaunchAtLoginStatus();
    void setLaunchAtLogin(bool enabled);
    void promptForLaunchAtLoginIfNeeded();

private:
    explicit AppState(const Platform& platform);
    void start();
    void loadSettings();
    void handleAXPermissionLost();
    void cleanupOldOTPs();
    // Copies `code` and schedules the clearing of the clipboard, if the user wants it.
    void copyCode(const std::string& code);
    void startPollingForPermission();
    void schedulePermissionPoll(Seconds interval, std::optional<TimePoint> deadline);
    void pollPermission(const std::shared_ptr<Timer>& timer, std::optional<TimePoint> deadline);

    Platform platform_;
    ChangeNotifier objectWillChange_;
    Published<bool> isMonitoring_{objectWillChange_, true};
    Published<std::vector<OTPEntry>> recentOTPs_{objectWillChange_, {}};
    Published<bool> hasAccessibilityPermission_{objectWillChange_, false};
    Published<bool> launchAtLoginEnabled_{objectWillChange_, false};
    Published<std::string> statusMessage_{objectWillChange_, userText("Mirelo", "Starting...")};
    Published<bool> recogniseMoreCodes_{objectWillChange_, false};
    Published<std::vector<std::string>> ignoredApplications_{objectWillChange_, {}};
    Published<std::optional<int>> clearClipboardAfter_{objectWillChange_, std::nullopt};
    Published<bool> showCopiedNotification_{objectWillChange_, true};
    Published<std::vector<std::string>> seenApplications_{objectWillChange_, {}};
    Published<bool> bannerSendersKnown_{objectWillChange_, true};
    std::shared_ptr<NotificationWatcher> notifWatcher_;
    std::shared_ptr<Timer> cleanupTimer_;
    std::shared_ptr<Timer> permissionPollTimer_;
    // From a loss that the watcher reported until the poll sees the permission back.
    bool permissionLost_ = false;
    // Bumped when clearing is turned off: clearings scheduled before then do nothing.
    unsigned clearClipboardGeneration_ = 0;
    int pendingClipboardClears_ = 0;
    const std::shared_ptr<AccessibilityDragPanelController> dragPanelController_;
};

} // namespace mirelo
