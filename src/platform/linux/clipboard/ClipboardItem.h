// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mirelo {

// One type of a clipboard item and its bytes.
struct ClipboardEntry {
    std::string type;
    std::string bytes;
    bool operator==(const ClipboardEntry&) const = default;
};

// The item the pasteboard builds between a clear and its publication: each type once, in the
// order first written. The concealed marker also brings `x-kde-passwordManagerHint` = `secret`,
// the marker the clipboard managers of Linux desktops look for.
class ClipboardItem {
public:
    void clear() { entries_.clear(); }
    // Stores `bytes` under `type`, replacing what that type held.
    void set(std::string_view type, std::string_view bytes);
    const std::vector<ClipboardEntry>& entries() const { return entries_; }

private:
    void put(std::string_view type, std::string_view bytes);

    std::vector<ClipboardEntry> entries_;
};

// The types a Wayland client is offered for `item`, with their bytes: the item's own types, the
// text also under the names that Wayland and X11 programs ask for (`text/plain;charset=utf-8`
// first, then `UTF8_STRING`, `STRING`, `TEXT`, as Qt offers it on X11), each type once.
std::vector<ClipboardEntry> waylandOffer(const ClipboardItem& item);

} // namespace mirelo
