// SPDX-License-Identifier: MIT
#include "platform/sim/SimAccessibility.h"

#include <utility>

namespace mirelo {

// insert_or_assign replaces whatever was stored, including a failure from fail() or a list built
// by append(); the last call for an attribute wins.
SimElement& SimElement::set(std::string_view attribute, AXValue value) {
    attributes_.insert_or_assign(std::string(attribute),
                                 AXAttributeRead{kAXErrorSuccess, std::move(value)});
    return *this;
}

// The stored value is std::monostate, so a reader sees only the error code.
SimElement& SimElement::fail(std::string_view attribute, int error) {
    attributes_.insert_or_assign(std::string(attribute), AXAttributeRead{error, std::monostate{}});
    return *this;
}

// Removing an attribute that was never set does nothing.
SimElement& SimElement::remove(std::string_view attribute) {
    if (const auto it = attributes_.find(attribute); it != attributes_.end()) {
        attributes_.erase(it);
    }
    return *this;
}

// A missing attribute is created, and one that failed or held a non-list value is replaced by an
// empty list, so appending after set() with a string drops the string.
SimElement& SimElement::append(std::string_view attribute,
                               const std::shared_ptr<SimElement>& element) {
    auto it = attributes_.find(attribute);
    if (it == attributes_.end()) {
        it = attributes_.emplace(std::string(attribute), AXAttributeRead{}).first;
    }
    AXAttributeRead& entry = it->second;
    if (entry.error != kAXErrorSuccess ||
        !std::holds_alternative<std::vector<AXElementRef>>(entry.value)) {
        entry = AXAttributeRead{kAXErrorSuccess, std::vector<AXElementRef>{}};
    }
    // The list shares ownership of the element, so building on it after appending still changes
    // what readers of the list see.
    std::get<std::vector<AXElementRef>>(entry.value).push_back(element);
    return *this;
}

std::shared_ptr<SimElement> SimElement::appendNew(std::string_view attribute) {
    auto element = std::make_shared<SimElement>();
    append(attribute, element);
    return element;
}

std::shared_ptr<SimElement> SimElement::addChild() {
    return appendNew(kAXChildrenAttribute);
}

std::shared_ptr<SimElement> SimElement::addWindow() {
    return appendNew(kAXWindowsAttribute);
}

// Example: addText("OK") appends, after any existing children, one whose role reads
// kAXStaticTextRole and whose value reads "OK".
std::shared_ptr<SimElement> SimElement::addText(std::string_view text) {
    auto element = addChild();
    element->set(kAXRoleAttribute, std::string(kAXStaticTextRole));
    element->set(kAXValueAttribute, std::string(text));
    return element;
}

// The transparent std::less<> lets a string_view look up without a copy; an attribute never read
// gives 0.
int SimElement::readCount(std::string_view attribute) const {
    const auto it = reads_.find(attribute);
    return it == reads_.end() ? 0 : it->second;
}

// Both counts rise on every call, hit or miss, before the lookup; they are mutable so that a const
// read can still count.
AXAttributeRead SimElement::read(std::string_view attribute) const {
    ++totalReads_;
    if (auto it = reads_.find(attribute); it != reads_.end()) {
        ++it->second;
    } else {
        reads_.emplace(std::string(attribute), 1);
    }
    const auto it = attributes_.find(attribute);
    return it == attributes_.end() ? AXAttributeRead{kAXErrorNoValue, std::monostate{}}
                                   : it->second;
}

bool SimAccessibility::isProcessTrusted() {
    ++trustQueries_;
    return trusted_;
}

std::vector<RunningApplication> SimAccessibility::runningApplications() {
    ++applicationListQueries_;
    std::vector<RunningApplication> result;
    result.reserve(applications_.size());
    for (const auto& app : applications_) {
        result.push_back(app.info);
    }
    return result;
}

// If several applications share a pid the first added wins; an unknown pid, or one added without
// an element, gives null.
AXElementRef SimAccessibility::createApplicationElement(int pid) {
    ++applicationElementRequests_;
    for (const auto& app : applications_) {
        if (app.info.processIdentifier == pid) {
            return app.element;
        }
    }
    return nullptr;
}

AXAttributeRead SimAccessibility::copyAttributeValue(const AXElementRef& element,
                                                     std::string_view attribute) {
    ++attributeReads_;
    if (auto it = readsByAttribute_.find(attribute); it != readsByAttribute_.end()) {
        ++it->second;
    } else {
        readsByAttribute_.emplace(std::string(attribute), 1);
    }
    // A null element, or one not built as a SimElement, fails with kAXErrorFailure without being
    // read.
    const auto* simElement = dynamic_cast<const SimElement*>(element.get());
    if (simElement == nullptr) {
        return AXAttributeRead{kAXErrorFailure, std::monostate{}};
    }
    // The element is read and counted before the trust check, so an untrusted read still counts on
    // the element and in attributeReads() though its answer becomes kAXErrorAPIDisabled.
    AXAttributeRead result = simElement->read(attribute);
    if (!trusted_) {
        return AXAttributeRead{kAXErrorAPIDisabled, std::monostate{}};
    }
    return result;
}

std::shared_ptr<SimElement> SimAccessibility::addApplication(std::optional<std::string> identifier,
                                                             int pid) {
    auto element = std::make_shared<SimElement>();
    applications_.push_back(Application{RunningApplication{std::move(identifier), pid}, element});
    return element;
}

void SimAccessibility::addApplicationWithoutElement(std::optional<std::string> identifier,
                                                    int pid) {
    applications_.push_back(Application{RunningApplication{std::move(identifier), pid}, nullptr});
}

// Every entry with this pid goes; elements already handed out live on through shared ownership.
void SimAccessibility::removeApplication(int pid) {
    std::erase_if(applications_,
                  [pid](const Application& app) { return app.info.processIdentifier == pid; });
}

int SimAccessibility::attributeReads(std::string_view attribute) const {
    const auto it = readsByAttribute_.find(attribute);
    return it == readsByAttribute_.end() ? 0 : it->second;
}

} // namespace mirelo
