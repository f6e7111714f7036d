// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Pasteboard.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mirelo {

// A clipboard that records every call, in order, and keeps the item made since the last clear.
class SimPasteboard final : public Pasteboard {
public:
    struct Write {
        enum class Kind { Clear, SetString };
        Kind kind = Kind::Clear;
        std::string value; // empty for Clear
        std::string type;  // empty for Clear
        bool operator==(const Write&) const = default;
    };

    void clearContents() override;
    void setString(std::string_view value, std::string_view type) override;
    std::uint64_t changeCount() const override { return changeCount_; }

    // Another program takes the clipboard with `text`, as a user's copy does: not recorded as a
    // write of ours.
    void copyByAnotherProgram(std::string_view text);

    // Every clearContents and setString call, oldest first.
    const std::vector<Write>& writes() const { return writes_; }
    // The current item: (type, value) pairs in the order they were set since the last clear.
    const std::vector<std::pair<std::string, std::string>>& item() const { return item_; }
    // The value stored under `type` on the current item, if any.
    std::optional<std::string> stringForType(std::string_view type) const;

private:
    std::vector<Write> writes_;
    std::vector<std::pair<std::string, std::string>> item_;
    std::uint64_t changeCount_ = 0;
};

} // namespace mirelo
