// SPDX-License-Identifier: MIT
#include "platform/sim/SimPasteboard.h"

namespace mirelo {

// Recorded as a write; it empties the item and bumps the change count, which setString leaves
// alone.
void SimPasteboard::clearContents() {
    writes_.push_back(Write{});
    item_.clear();
    ++changeCount_;
}

// Replaces the whole item with one plain-text entry and bumps the count without recording a write.
void SimPasteboard::copyByAnotherProgram(std::string_view text) {
    item_ = {{std::string(kPasteboardTypeString), std::string(text)}};
    ++changeCount_;
}

// A type already on the item is overwritten in place, keeping its position; a new type goes at the
// end.
void SimPasteboard::setString(std::string_view value, std::string_view type) {
    writes_.push_back(Write{Write::Kind::SetString, std::string(value), std::string(type)});
    for (auto& [storedType, storedValue] : item_) {
        if (storedType == type) {
            storedValue = value;
            return;
        }
    }
    item_.emplace_back(type, value);
}

std::optional<std::string> SimPasteboard::stringForType(std::string_view type) const {
    for (const auto& [storedType, storedValue] : item_) {
        if (storedType == type) {
            return storedValue;
        }
    }
    return std::nullopt;
}

} // namespace mirelo
