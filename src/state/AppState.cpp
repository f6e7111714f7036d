// SPDX-License-Identifier: MIT
#include "state/AppState.h"

#include "delivery/ClipboardWriter.h"
#include "delivery/CodeCopiedNotification.h"
#include "platform/UserText.h"
#include "setup/AccessibilityDragPanelController.h"
#include "watcher/NotificationWatcher.h"

#include <algorithm>
#include <cstdint>

namespace mirelo {
namespace {

constexpr size_t kMaxRecentOTPs = 10;
constexpr Seconds kRepeatWindow{60.0};   // the same code again within this is not recorded
constexpr Seconds kEntryLifetime{120.0}; // entries older than this go at the next cleanup
constexpr Seconds kCleanupInterval{30.0};
constexpr Seconds kStartupFollowUp{1.0};
constexpr Seconds kShowDragPanelAfter{1.0};
constexpr Seconds kRecheckPermissionAfter{3.0};
constexpr Seconds kPermissionPollInterval{1.0};
constexpr Seconds kPermissionPollLimit{600.0};
// After a loss, past the limit: the bus may come back at any time, however long it was gone.
constexpr Seconds kLostPermissionRecheckInterval{10.0};

constexpr auto kMonitoringSource = userText("Mirelo", "Notification");
constexpr auto kPromptShownKey = "launchAtLoginPromptShown";

const Alert kAccessibilityAlert{
    .messageText = userText("Mirelo", "Allow Mirelo to read notification banners?"),
    .informativeText =
        userText("Mirelo", "Mirelo requires Accessibility permission to read notification "
                           "banners and copy verification codes to your clipboard."),
    .style = AlertStyle::Warning,
    .buttons = {userText("Mirelo", "Open System Settings"), userText("Mirelo", "Not Now")},
};

const Alert kLaunchAtLoginAlert{
    .messageText = userText("Mirelo", "Launch Mirelo on restart?"),
    .informativeText = userText("Mirelo", "Verification codes can arrive at any time, so Mirelo "
                                          "is most useful when it's already running. You can "
                                          "change this anytime from the menu."),
    .style = AlertStyle::Informational,
    .buttons = {userText("Mirelo", "Launch on restart"), userText("Mirelo", "Not Now")},
};

} // namespace

std::shared_ptr<AppState> AppState::make(const Platform& platform) {
    std::shared_ptr<AppState> state(new AppState(platform));
    state->start();
    return state;
}

AppState::AppState(const Platform& platform)
    : platform_(platform),
      dragPanelController_(std::make_shared<AccessibilityDragPanelController>(
          platform.mainLoop, platform.windowList, platform.panels, platform.workspace)) {}

AppState::~AppState() = default;

void AppState::start() {
    loadSettings();
    refreshLaunchAtLoginStatus();
    hasAccessibilityPermission_.set(platform_.accessibility.isProcessTrusted());
    setBannerSendersKnown(platform_.accessibility.knowsBannerSenders());
    if (hasAccessibilityPermission()) {
        startMonitoring();
    }
    platform_.mainLoop.runAfter(kStartupFollowUp, [weak = weak_from_this()] {
        const auto self = weak.lock();
        if (!self) {
            return;
        }
        self->checkPermissions();
        if (self->hasAccessibilityPermission()) {
            if (!self->notifWatcher_) {
                self->startMonitoring();
            }
            self->promptForLaunchAtLoginIfNeeded();
        } else {
            self->promptForAccessibilityIfNeeded();
        }
    });
    cleanupTimer_ =
        platform_.mainLoop.scheduleRepeating(kCleanupInterval, TimerMode::Default,
                                             [weak = weak_from_this(), &loop = platform_.mainLoop] {
                                                 loop.post([weak] {
                                                     if (const auto self = weak.lock()) {
                                                         self->cleanupOldOTPs();
                                                     }
                                                 });
                                             });
}

// Monitoring

void AppState::startMonitoring() {
    if (!isMonitoring() || notifWatcher_) {
        return;
    }
    auto watcher = std::make_shared<NotificationWatcher>(
        platform_.mainLoop, platform_.accessibility,
        recogniseMoreCodes() ? Recognition::Wide : Recognition::Standard);
    // The reports are handled after the tick that made them has returned. Whatever the banner
    // said, the source shown for a code found by monitoring is the same.
    watcher->onOTPDetectedFrom = [weak = weak_from_this(), &loop = platform_.mainLoop](
                                     const std::string& code, const std::string& /*text*/,
                                     const std::string& application) {
        loop.post([weak, code, application] {
            if (const auto self = weak.lock()) {
                self->addOTP(code, kMonitoringSource, application);
            }
        });
    };
    // Asked inside the tick: a change of the list applies to the next banner read.
    watcher->isApplicationIgnored = [weak = weak_from_this()](const std::string& application) {
        const auto self = weak.lock();
        return self && self->isApplicationIgnored(application);
    };
    watcher->onApplicationSeen = [weak = weak_from_this(),
                                  &loop = platform_.mainLoop](const std::string& application) {
        loop.post([weak, application] {
            if (const auto self = weak.lock()) {
                self->noteApplicationSeen(application);
            }
        });
    };
    watcher->onAXPermissionLost = [weak = weak_from_this(), &loop = platform_.mainLoop] {
        loop.post([weak] {
            if (const auto self = weak.lock()) {
                self->handleAXPermissionLost();
            }
        });
    };
    watcher->start();
    notifWatcher_ = std::move(watcher);
    statusMessage_.set(userText("Mirelo", "Monitoring"));
}

void AppState::handleAXPermissionLost() {
    // The watcher has stopped itself already.
    notifWatcher_.reset();
    hasAccessibilityPermission_.set(false);
    statusMessage_.set(userText("Mirelo", "Accessibility permission required"));
    // Here the permission is the session bus accepting a monitor (or the accessibility bus
    // answering): it goes away with the bus and comes back with it, and there is nothing for
    // the user to grant. Watch for it quietly, as after a request, so monitoring resumes by
    // itself; nothing is shown or opened. Past the poll's limit the checks go on more slowly.
    permissionLost_ = true;
    startPollingForPermission();
}

void AppState::stopMonitoring() {
    if (notifWatcher_) {
        notifWatcher_->stop();
    }
    notifWatcher_.reset();
    statusMessage_.set(userText("Mirelo", "Stopped"));
}

void AppState::toggleMonitoring() {
    isMonitoring_.set(!isMonitoring());
    if (isMonitoring()) {
        startMonitoring();
    } else {
        stopMonitoring();
    }
}

// Recent codes

void AppState::addOTP(const std::string& code, const std::string& source,
                      const std::string& application) {
    const TimePoint now = platform_.mainLoop.now();
    const bool repeated = std::ranges::any_of(recentOTPs(), [&](const OTPEntry& entry) {
        return entry.code == code && now - entry.timestamp < kRepeatWindow;
    });
    if (repeated) {
        return;
    }
    recentOTPs_.modify([&](std::vector<OTPEntry>& list) {
        list.insert(list.begin(), OTPEntry::make(code, source, now, application));
    });
    if (recentOTPs().size() > kMaxRecentOTPs) {
        recentOTPs_.modify([](std::vector<OTPEntry>& list) { list.resize(kMaxRecentOTPs); });
    }
    copyCode(code);
    if (showCopiedNotification()) {
        showNotification(platform_.notifications, code, source);
    }
}

void AppState::copyOTP(const OTPEntry& entry) {
    copyCode(entry.code);
}

void AppState::copyCode(const std::string& code) {
    copyToClipboard(platform_.pasteboard, code);
    const std::optional<int> clearAfter = clearClipboardAfter();
    if (!clearAfter) {
        return;
    }
    // The pasteboard's count moves with every later write and whenever another program takes
    // the clipboard: unmoved, the clipboard holds this code, and nothing the user copied since.
    const std::uint64_t written = platform_.pasteboard.changeCount();
    ++pendingClipboardClears_;
    platform_.mainLoop.runAfter(Seconds(*clearAfter), [weak = weak_from_this(), written,
                                                       generation = clearClipboardGeneration_] {
        const auto self = weak.lock();
        if (!self) {
            return;
        }
        --self->pendingClipboardClears_;
        if (generation == self->clearClipboardGeneration_ &&
            self->platform_.pasteboard.changeCount() == written) {
            self->platform_.pasteboard.clearContents();
        }
    });
}

void AppState::cleanupOldOTPs() {
    const TimePoint now = platform_.mainLoop.now();
    // A change for the observers on every pass, so the ages shown are redrawn at least this often.
    recentOTPs_.modify([&](std::vector<OTPEntry>& list) {
        std::erase_if(
            list, [&](const OTPEntry& entry) { return now - entry.timestamp > kEntryLifetime; });
    });
}

// Permission

void AppState::checkPermissions() {
    hasAccessibilityPermission_.set(platform_.accessibility.isProcessTrusted());
    // After a loss the next check of the poll may be ten seconds away: a popover opened
    // meanwhile would show the switch on over a status saying the permission is missing. The
    // permission is back, so the poll takes it now, right after this event.
    if (hasAccessibilityPermission() && permissionLost_ && permissionPollTimer_) {
        platform_.mainLoop.post(
            [weak = weak_from_this(), timer = std::weak_ptr<Timer>(permissionPollTimer_)] {
                if (const auto self = weak.lock()) {
                    self->pollPermission(timer.lock(), std::nullopt);
                }
            });
    }
}

void AppState::promptForAccessibilityIfNeeded() {
    if (platform_.accessibility.isProcessTrusted()) {
        return;
    }
    platform_.alerts.activateIgnoringOtherApps();
    if (platform_.alerts.runModal(kAccessibilityAlert) == kAlertFirstButtonReturn) {
        requestAccessibility();
    }
}

void AppState::requestAccessibility() {
    platform_.workspace.openURL(kAccessibilitySettingsURL);
    platform_.mainLoop.runAfter(kShowDragPanelAfter, [weak = weak_from_this()] {
        if (const auto self = weak.lock()) {
            self->dragPanelController_->show();
        }
    });
    platform_.mainLoop.runAfter(kRecheckPermissionAfter, [weak = weak_from_this()] {
        if (const auto self = weak.lock()) {
            self->checkPermissions();
        }
    });
    startPollingForPermission();
}

void AppState::startPollingForPermission() {
    schedulePermissionPoll(kPermissionPollInterval,
                           platform_.mainLoop.now() +
                               std::chrono::duration_cast<Clock::duration>(kPermissionPollLimit));
}

// Replaces the running poll, if any, by one that checks every `interval` until the permission is
// there or, with a deadline, until the first tick after it.
void AppState::schedulePermissionPoll(Seconds interval, std::optional<TimePoint> deadline) {
    if (permissionPollTimer_) {
        permissionPollTimer_->invalidate();
    }
    // The timer reaches itself through a weak handle: a strong one in its own action would keep
    // it alive. Once this state object is gone, so is its handle, and the timer stops with it.
    auto timerSlot = std::make_shared<std::weak_ptr<Timer>>();
    permissionPollTimer_ = platform_.mainLoop.scheduleRepeating(
        interval, TimerMode::Default,
        [weak = weak_from_this(), timerSlot, deadline, &loop = platform_.mainLoop] {
            loop.post([weak, timerSlot, deadline] {
                if (const auto self = weak.lock()) {
                    self->pollPermission(timerSlot->lock(), deadline);
                }
            });
        });
    *timerSlot = permissionPollTimer_;
}

void AppState::pollPermission(const std::shared_ptr<Timer>& timer,
                              std::optional<TimePoint> deadline) {
    // The work of a tick runs after the tick, so a poll may have been replaced or ended in
    // between; what its old timer queued belongs to no poll any more.
    if (!timer || timer != permissionPollTimer_) {
        return;
    }
    const auto endPoll = [this] {
        if (permissionPollTimer_) {
            permissionPollTimer_->invalidate();
            permissionPollTimer_.reset();
        }
    };
    if (platform_.accessibility.isProcessTrusted()) {
        permissionLost_ = false;
        hasAccessibilityPermission_.set(true);
        stopMonitoring();
        startMonitoring();
        endPoll();
        dragPanelController_->hide();
        promptForLaunchAtLoginIfNeeded();
    } else if (deadline && platform_.mainLoop.now() > *deadline) {
        dragPanelController_->hide();
        if (permissionLost_) {
            schedulePermissionPoll(kLostPermissionRecheckInterval, std::nullopt);
        } else {
            endPoll();
        }
    }
}

// Settings

namespace {

std::optional<int> clampedClearSeconds(std::optional<int> seconds) {
    if (!seconds || *seconds <= 0) {
        return std::nullopt;
    }
    return std::clamp(*seconds, AppState::kMinClearClipboardSeconds,
                      AppState::kMaxClearClipboardSeconds);
}

std::optional<int> parseSeconds(const std::optional<std::string>& text) {
    if (!text || text->empty() || text->size() > 9 ||
        !std::ranges::all_of(*text, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return std::stoi(*text);
}

std::vector<std::string> sortedUnique(std::vector<std::string> names) {
    std::erase(names, std::string());
    std::ranges::sort(names);
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

} // namespace

void AppState::loadSettings() {
    Preferences& preferences = platform_.preferences;
    recogniseMoreCodes_.set(preferences.boolForKey(kRecogniseMoreCodesKey));
    ignoredApplications_.set(sortedUnique(preferences.stringListForKey(kIgnoredApplicationsKey)));
    clearClipboardAfter_.set(
        clampedClearSeconds(parseSeconds(preferences.stringForKey(kClearClipboardAfterKey))));
    // Kept as text, so that a missing key can be told from "false": it leaves the notification on.
    showCopiedNotification_.set(preferences.stringForKey(kShowCopiedNotificationKey) != "false");
}

void AppState::setRecogniseMoreCodes(bool enabled) {
    platform_.preferences.setBool(kRecogniseMoreCodesKey, enabled);
    if (enabled == recogniseMoreCodes()) {
        return;
    }
    recogniseMoreCodes_.set(enabled);
    // The recognizer is fixed for a watcher's life: a running one is replaced.
    if (notifWatcher_) {
        stopMonitoring();
        startMonitoring();
    }
}

bool AppState::isApplicationIgnored(std::string_view application) const {
    return std::ranges::binary_search(ignoredApplications(), application, std::less<>{});
}

void AppState::setApplicationIgnored(const std::string& application, bool ignored) {
    if (application.empty() || isApplicationIgnored(application) == ignored) {
        return;
    }
    std::vector<std::string> names = ignoredApplications();
    if (ignored) {
        names.push_back(application);
    } else {
        std::erase(names, application);
    }
    names = sortedUnique(std::move(names));
    platform_.preferences.setStringList(kIgnoredApplicationsKey, names);
    ignoredApplications_.set(std::move(names));
}

void AppState::setClearClipboardAfter(std::optional<int> seconds) {
    const std::optional<int> value = clampedClearSeconds(seconds);
    platform_.preferences.setString(kClearClipboardAfterKey,
                                    value ? std::to_string(*value) : std::string("0"));
    if (!value) {
        ++clearClipboardGeneration_;
    }
    clearClipboardAfter_.set(value);
}

void AppState::setShowCopiedNotification(bool enabled) {
    platform_.preferences.setString(kShowCopiedNotificationKey, enabled ? "true" : "false");
    showCopiedNotification_.set(enabled);
}

void AppState::noteApplicationSeen(const std::string& application) {
    if (application.empty() ||
        std::ranges::find(seenApplications(), application) != seenApplications().end()) {
        return;
    }
    seenApplications_.modify(
        [&](std::vector<std::string>& names) { names.push_back(application); });
}

void AppState::setBannerSendersKnown(bool known) {
    if (known != bannerSendersKnown()) {
        bannerSendersKnown_.set(known);
    }
}

// Launch at login

void AppState::refreshLaunchAtLoginStatus() {
    launchAtLoginEnabled_.set(platform_.loginItem.status() == LoginItemStatus::Enabled);
}

void AppState::setLaunchAtLogin(bool enabled) {
    const auto error =
        enabled ? platform_.loginItem.registerItem() : platform_.loginItem.unregisterItem();
    if (error) {
        platform_.alerts.activateIgnoringOtherApps();
        platform_.alerts.runModal({
            .messageText = enabled ? userText("Mirelo", "Couldn't enable Launch at Login")
                                   : userText("Mirelo", "Couldn't disable Launch at Login"),
            .informativeText = *error,
            .style = AlertStyle::Warning,
            .buttons = {userText("Mirelo", "OK")},
        });
    }
    refreshLaunchAtLoginStatus();
}

void AppState::promptForLaunchAtLoginIfNeeded() {
    if (platform_.preferences.boolForKey(kPromptShownKey)) {
        return;
    }
    if (platform_.loginItem.status() == LoginItemStatus::Enabled) {
        return;
    }
    // Recorded before anything is shown, so the question is never asked twice.
    platform_.preferences.setAutomaticBool(kPromptShownKey, true);
    platform_.alerts.activateIgnoringOtherApps();
    if (platform_.alerts.runModal(kLaunchAtLoginAlert) == kAlertFirstButtonReturn) {
        setLaunchAtLogin(true);
    }
}

} // namespace mirelo
