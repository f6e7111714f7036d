// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

namespace mirelo {

// The type name of plain UTF-8 text on the pasteboard.
inline constexpr std::string_view kPasteboardTypeString = "text/plain";

// The system-wide clipboard shared with every program. Results are not reported: a write the
// system refuses leaves the clipboard as the system left it.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;
    // Empties the clipboard of every earlier content, of any type, ready for a new item.
    virtual void clearContents() = 0;
    // Stores `value` under `type` on the item made since the last clear (the first call makes it).
    virtual void setString(std::string_view value, std::string_view type) = 0;
    // A number that rises with every clearContents and whenever another program takes the
    // clipboard. While it has not moved since this program's last write, the clipboard holds
    // what was written then; clearContents alone then empties it.
    virtual std::uint64_t changeCount() const = 0;
};

} // namespace mirelo
