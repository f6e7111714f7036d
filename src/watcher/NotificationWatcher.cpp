// SPDX-License-Identifier: MIT
#include "watcher/NotificationWatcher.h"

#include "detection/OTPExtractor.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <variant>

namespace mirelo {

namespace {

constexpr Seconds kPollInterval{1.5};
// A banner heard of as it is posted is read this long after, in a look of its own between two
// polls: long enough for the rest of a burst (a replacement, the relay of a desktop shell that
// posts it again) to be heard too, so that one look takes them all.
constexpr Seconds kLookDelay{0.05};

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

std::string join(std::span<const std::string> texts, std::string_view separator) {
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

// The texts of the i-th banner of a read.
std::span<const std::string> bannerTexts(const auto& read, std::size_t i) {
    const std::size_t begin = i == 0 ? 0 : read.bannerEnds[i - 1];
    return std::span(read.texts).subspan(begin, read.bannerEnds[i] - begin);
}

// Tells banners apart by their texts without keeping them: banner texts can be huge, and only
// whether a banner was on screen at the previous read matters.
std::uint64_t fingerprint(std::span<const std::string> texts) {
    std::uint64_t hash = texts.size();
    for (const auto& text : texts) {
        hash ^= std::hash<std::string_view>{}(text) + 0x9e3779b97f4a7c15ULL + (hash << 6U) +
                (hash >> 2U);
    }
    return hash;
}

std::vector<std::uint64_t> fingerprints(const auto& read) {
    std::vector<std::uint64_t> result;
    result.reserve(read.bannerEnds.size());
    for (std::size_t i = 0; i < read.bannerEnds.size(); ++i) {
        result.push_back(fingerprint(bannerTexts(read, i)));
    }
    return result;
}

// Removes one occurrence of `banner` from `banners`: two banners with the same texts are two
// banners, and only as many as were there before count as seen.
bool takeOne(std::vector<std::uint64_t>& banners, std::uint64_t banner) {
    const auto found = std::find(banners.begin(), banners.end(), banner);
    if (found == banners.end()) {
        return false;
    }
    banners.erase(found);
    return true;
}

} // namespace

NotificationWatcher::NotificationWatcher(MainLoop& mainLoop, Accessibility& accessibility,
                                         Recognition recognition)
    : mainLoop_(mainLoop), accessibility_(accessibility), recognition_(recognition) {}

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

NotificationWatcher::BannerTexts NotificationWatcher::getNotificationTexts() {
    BannerTexts read;
    auto& texts = read.texts;
    const auto endBanner = [&read](std::string application) {
        if (read.texts.size() > (read.bannerEnds.empty() ? 0 : read.bannerEnds.back())) {
            read.bannerEnds.push_back(read.texts.size());
            read.applications.push_back(std::move(application));
        }
    };
    const AXElementRef app = getNotificationCenterApp();
    if (!app) {
        return read;
    }

    if (const auto windows =
            elementList(accessibility_.copyAttributeValue(app, kAXWindowsAttribute))) {
        for (const auto& window : *windows) {
            collectTexts(window, 0, kWindowWalkMaxDepth, texts);
            endBanner(bannerApplication(window));
        }
    }
    if (!texts.empty()) {
        return read;
    }

    // Some banners are not listed as windows; look below the application itself, but not
    // into its menu bar.
    const auto children = elementList(accessibility_.copyAttributeValue(app, kAXChildrenAttribute));
    if (!children) {
        return read;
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
        endBanner({});
    }
    return read;
}

std::string NotificationWatcher::bannerApplication(const AXElementRef& window) {
    AXAttributeRead read = accessibility_.copyAttributeValue(window, kBannerApplicationAttribute);
    auto* application = std::get_if<std::string>(&read.value);
    if (read.error != kAXErrorSuccess || application == nullptr) {
        return {};
    }
    return std::move(*application);
}

void NotificationWatcher::start() {
    pollTimer_ =
        mainLoop_.scheduleRepeating(kPollInterval, TimerMode::Default, [weak = weak_from_this()] {
            if (const auto self = weak.lock()) {
                self->pollNotifications();
            }
        });
    accessibility_.setBannerPostedHandler([weak = weak_from_this()] {
        if (const auto self = weak.lock()) {
            self->lookSoon();
        }
    });
}

void NotificationWatcher::stop() {
    if (pollTimer_) {
        accessibility_.setBannerPostedHandler(nullptr);
        pollTimer_->invalidate();
        pollTimer_.reset();
    }
    if (lookTimer_) {
        lookTimer_->invalidate();
        lookTimer_.reset();
    }
}

void NotificationWatcher::lookSoon() {
    if (!pollTimer_ || lookTimer_) {
        return; // stopped, or a look is on its way
    }
    // A timer of the poll's mode, fired once: like a poll, a look waits while a modal alert or a
    // drag runs.
    lookTimer_ =
        mainLoop_.scheduleRepeating(kLookDelay, TimerMode::Default, [weak = weak_from_this()] {
            const auto self = weak.lock();
            if (!self || !self->lookTimer_) {
                return;
            }
            self->lookTimer_->invalidate();
            self->lookTimer_.reset();
            self->pollNotifications();
        });
}

bool NotificationWatcher::isPolling() const {
    return pollTimer_ != nullptr;
}

void NotificationWatcher::pollNotifications() {
    if (Seconds{mainLoop_.now() - lastPermissionCheck_} >= kPermissionCheckInterval) {
        lastPermissionCheck_ = mainLoop_.now();
        if (!accessibility_.isProcessTrusted()) {
            stop();
            if (onAXPermissionLost) {
                onAXPermissionLost();
            }
            return;
        }
    }

    const BannerTexts read = getNotificationTexts();
    ++readCount_;
    const std::vector<std::string>& texts = read.texts;
    if (texts.empty()) {
        // Nothing on screen, or nothing readable this time: the banners of the last read stay
        // the ones already searched, so a read that failed once does not make them new again.
        return;
    }
    // Before the cache is asked: "new" means not shown by the previous read, whether or not
    // this set of banners was handled before.
    std::vector<std::uint64_t> previous = std::exchange(previousBanners_, fingerprints(read));
    std::vector<bool> isNew(read.bannerEnds.size());
    for (std::size_t i = 0; i < isNew.size(); ++i) {
        isNew[i] = !takeOne(previous, previousBanners_[i]);
        if (isNew[i] && !read.applications[i].empty() && onApplicationSeen) {
            onApplicationSeen(read.applications[i]);
        }
    }

    std::string key = join(texts, kKeySeparator);
    if (std::find(lastSeenTexts_.begin(), lastSeenTexts_.end(), key) != lastSeenTexts_.end()) {
        return;
    }
    cacheBytes_ += key.size();
    lastSeenTexts_.push_back(std::move(key));
    while (lastSeenTexts_.size() > kMaxCacheSize ||
           (cacheBytes_ > kMaxCacheBytes && lastSeenTexts_.size() > 1)) {
        cacheBytes_ -= lastSeenTexts_.front().size();
        lastSeenTexts_.pop_front();
    }

    // Each banner new to the screen is searched on its own, newest (first listed) first: a
    // number in one banner never counts as near another banner's keyword.
    // A banner of an ignored application is skipped as if it held no code.
    for (std::size_t i = 0; i < read.bannerEnds.size(); ++i) {
        const std::string& application = read.applications[i];
        if (!isNew[i] ||
            (!application.empty() && isApplicationIgnored && isApplicationIgnored(application))) {
            continue;
        }
        if (const auto code =
                extractOTP(join(bannerTexts(read, i), kExtractionSeparator), recognition_)) {
            const std::string source = join(texts, kExtractionSeparator);
            if (onOTPDetected) {
                onOTPDetected(*code, source);
            }
            if (onOTPDetectedFrom) {
                onOTPDetectedFrom(*code, source, application);
            }
            return;
        }
    }
}

} // namespace mirelo
