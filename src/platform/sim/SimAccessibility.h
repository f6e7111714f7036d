// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Accessibility.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mirelo {

// One element of a scripted tree. Tests build trees with the methods below and hand the element
// (as an AXElementRef) wherever an element is expected. Every read through SimAccessibility is
// counted on the element it reads.
class SimElement final : public AXElement {
public:
    // Sets `attribute` to read successfully as `value` (std::monostate: present but no value).
    SimElement& set(std::string_view attribute, AXValue value);
    // Makes every read of `attribute` fail with `error` (non-zero) and no value.
    SimElement& fail(std::string_view attribute, int error = kAXErrorFailure);
    // Forgets `attribute`: reads of it fail with kAXErrorNoValue, like any attribute never set.
    SimElement& remove(std::string_view attribute);

    // Appends a new element to the element list under "AXChildren" (made a list if it was
    // anything else) and returns it.
    std::shared_ptr<SimElement> addChild();
    // The same under "AXWindows".
    std::shared_ptr<SimElement> addWindow();
    // A child with role "AXStaticText" whose "AXValue" is `text`.
    std::shared_ptr<SimElement> addText(std::string_view text);
    // Appends an element made elsewhere to the element list under `attribute`.
    SimElement& append(std::string_view attribute, const std::shared_ptr<SimElement>& element);

    // How many times this element was read: every attribute, or one.
    int readCount() const { return totalReads_; }
    int readCount(std::string_view attribute) const;

    // What a read of `attribute` answers, counting it.
    AXAttributeRead read(std::string_view attribute) const;

private:
    std::shared_ptr<SimElement> appendNew(std::string_view attribute);

    std::map<std::string, AXAttributeRead, std::less<>> attributes_;
    mutable std::map<std::string, int, std::less<>> reads_;
    mutable int totalReads_ = 0;
};

// The accessibility service over scripted trees: a trust switch, the running applications and
// the elements of their processes. Reads of untrusted callers fail with kAXErrorAPIDisabled, as
// the real service's do.
class SimAccessibility final : public Accessibility {
public:
    bool isProcessTrusted() override;
    std::vector<RunningApplication> runningApplications() override;
    AXElementRef createApplicationElement(int pid) override;
    AXAttributeRead copyAttributeValue(const AXElementRef& element,
                                       std::string_view attribute) override;

    void setBannerPostedHandler(std::function<void()> handler) override {
        bannerPosted_ = std::move(handler);
    }

    void setTrusted(bool trusted) { trusted_ = trusted; }
    // Tells the handler, if one is set, that a banner was posted, as a bus monitor would.
    void announceBannerPosted() {
        if (bannerPosted_) {
            bannerPosted_();
        }
    }
    bool hasBannerPostedHandler() const { return static_cast<bool>(bannerPosted_); }
    // Banner windows tell their application under kBannerApplicationAttribute where a test
    // sets it; whether the service says it knows senders is a switch (on unless turned off).
    bool knowsBannerSenders() const override { return knowsBannerSenders_; }
    void setKnowsBannerSenders(bool known) { knowsBannerSenders_ = known; }

    // Adds a running application (at the end of the list) whose application element can be
    // made, and returns that element to build on.
    std::shared_ptr<SimElement> addApplication(std::optional<std::string> identifier, int pid);
    // Adds a running application whose application element cannot be made.
    void addApplicationWithoutElement(std::optional<std::string> identifier, int pid);
    // The process that shows the banners, under kNotificationCenterIdentifier.
    std::shared_ptr<SimElement> addNotificationCenter(int pid = 412) {
        return addApplication(std::string(kNotificationCenterIdentifier), pid);
    }
    // Removes every running application with process id `pid`, as when it quits.
    void removeApplication(int pid);

    // How often each operation was called, so that tests can show what was not done.
    int trustQueries() const { return trustQueries_; }
    int applicationListQueries() const { return applicationListQueries_; }
    int applicationElementRequests() const { return applicationElementRequests_; }
    int attributeReads() const { return attributeReads_; }
    int attributeReads(std::string_view attribute) const;

private:
    struct Application {
        RunningApplication info;
        std::shared_ptr<SimElement> element; // null when the element cannot be made
    };

    bool trusted_ = true;
    bool knowsBannerSenders_ = true;
    std::function<void()> bannerPosted_;
    std::vector<Application> applications_;
    std::map<std::string, int, std::less<>> readsByAttribute_;
    int trustQueries_ = 0;
    int applicationListQueries_ = 0;
    int applicationElementRequests_ = 0;
    int attributeReads_ = 0;
};

} // namespace mirelo
