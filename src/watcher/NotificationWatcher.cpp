#include "watcher/NotificationWatcher.h"

#include "detection/OTPExtractor.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

namespace mirelo {

namespace {

constexpr Seconds kPollInterval{1.5};

// Read from every visited element, in this order.
constexpr std::array<std::string_view, 5> kTextAttributes = {
    kAXValueAttribute, kAXTitleAttribute, kAXDescriptionAttribute, kAXHelpAttribute,
    kAXRoleDescriptionAttribute};

constexpr int kWindowWalkMaxDepth = 15;
constexpr int kFallbackWalkMaxDepth = 10;

constexpr std::string_view kKeySeparator = " | ";
constexpr std::string_view kExtractionSeparator = " ";

// The elements of a successful read holding an element list; nothing for any other outcome.
std::optional<std::vector<AXElementRef>> elementList(AXAttributeRead read) {
    if (read.error != kAXErrorSuccess) {
        return std::nullopt;
    }
    auto* elements = std::get_if<std::vector<AXElementRef>>(&read.value);
    if (elements == nullptr) {
        return std::nullopt;
    }
    return std::move(*elements);
}

std::string join(const std::vector<std::string>& texts, std::string_view separator) {
    std::size_t size = 0;
    for (const auto& text : texts) {
        size += text.size() + separator.size();
    }
    std::string joined;
    joined.reserve(size);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) {
            joined += separator;
        }
        joined += texts[i];
    }
    return joined;
}

} // namespace

NotificationWatcher::NotificationWatcher(MainLoop& mainLoop, Accessibility& accessibility)
    : mainLoop_(mainLoop), accessibility_(accessibility) {}

AXElementRef NotificationWatcher::getNotificationCenterApp() {
    for (const auto& app : accessibility_.runningApplications()) {
        if (app.bundleIdentifier && *app.bundleIdentifier == kNotificationCenterIdentifier) {
            return accessibility_.createApplicationElement(app.processIdentifier);
        }
    }
    return nullptr;
}

void NotificationWatcher::collectTexts(const AXElementRef& element, int depth, int maxDepth,
                                       std::vector<std::string>& texts) {
    if (depth >= maxDepth) {
        return;
    }
    for (const auto attribute : kTextAttributes) {
        AXAttributeRead read = accessibility_.copyAttributeValue(element, attribute);
        if (read.error != kAXErrorSuccess) {
            continue;
        }
        if (auto* text = std::get_if<std::string>(&read.value); text != nullptr && !text->empty()) {
            texts.push_back(std::move(*text));
        }
    }
    const auto children =
        elementList(accessibility_.copyAttributeValue(element, kAXChildrenAttribute));
    if (!children) {
        return;
    }
    for (const auto& child : *children) {
        collectTexts(child, depth + 1, maxDepth, texts);
    }
}

std::vector<std::string> NotificationWatcher::getNotificationTexts() {
    std::vector<std::string> texts;
    const AXElementRef app = getNotificationCenterApp();
    if (!app) {
        return texts;
    }

    if (const auto windows =
            elementList(accessibility_.copyAttributeValue(app, kAXWindowsAttribute))) {
        for (const auto& window : *windows) {
            collectTexts(window, 0, kWindowWalkMaxDepth, texts);
        }
    }
    if (!texts.empty()) {
        return texts;
    }

    // Some banners are not listed as windows; look below the application itself, but not
    // into its menu bar.
    const auto children = elementList(accessibility_.copyAttributeValue(app, kAXChildrenAttribute));
    if (!children) {
        return texts;
    }
    for (const auto& child : *children) {
        const AXAttributeRead role = accessibility_.copyAttributeValue(child, kAXRoleAttribute);
        if (role.error == kAXErrorSuccess) {
            const auto* roleName = std::get_if<std::string>(&role.value);
            if (roleName != nullptr && *roleName == kAXMenuBarRole) {
                continue;
            }
        }
        collectTexts(child, 0, kFallbackWalkMaxDepth, texts);
    }
    return texts;
}

void NotificationWatcher::start() {
    pollTimer =
        mainLoop_.scheduleRepeating(kPollInterval, TimerMode::Default, [weak = weak_from_this()] {
            if (const auto self = weak.lock()) {
                self->pollNotifications();
            }
        });
}

void NotificationWatcher::stop() {
    if (pollTimer) {
        pollTimer->invalidate();
        pollTimer.reset();
    }
}

bool NotificationWatcher::isPolling() const {
    return pollTimer != nullptr;
}

void NotificationWatcher::pollNotifications() {
    if (Seconds{mainLoop_.now() - lastPermissionCheck} >= permissionCheckInterval) {
        lastPermissionCheck = mainLoop_.now();
        if (!accessibility_.isProcessTrusted()) {
            stop();
            if (onAXPermissionLost) {
                onAXPermissionLost();
            }
            return;
        }
    }

    const std::vector<std::string> texts = getNotificationTexts();
    if (texts.empty()) {
        return;
    }

    std::string key = join(texts, kKeySeparator);
    if (std::find(lastSeenTexts.begin(), lastSeenTexts.end(), key) != lastSeenTexts.end()) {
        return;
    }
    cacheBytes_ += key.size();
    lastSeenTexts.push_back(std::move(key));
    while (lastSeenTexts.size() > maxCacheSize ||
           (cacheBytes_ > maxCacheBytes && lastSeenTexts.size() > 1)) {
        cacheBytes_ -= lastSeenTexts.front().size();
        lastSeenTexts.pop_front();
    }

    const std::string extractionText = join(texts, kExtractionSeparator);
    if (const auto code = extractOTP(extractionText)) {
        if (onOTPDetected) {
            onOTPDetected(*code, extractionText);
        }
    }
}

} // namespace mirelo
