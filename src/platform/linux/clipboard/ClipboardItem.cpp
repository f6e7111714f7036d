// SPDX-License-Identifier: MIT
#include "platform/linux/clipboard/ClipboardItem.h"

#include "platform/Pasteboard.h"

#include <algorithm>
#include <array>

namespace mirelo {
namespace {

// Writing this type through set() also writes the password manager hint right after it.
constexpr std::string_view kConcealedType = "org.nspasteboard.ConcealedType";
constexpr std::string_view kPasswordManagerHint = "x-kde-passwordManagerHint";

// The other names of UTF-8 text: Wayland's own, then the X11 targets Qt derives from text/plain.
constexpr std::array<std::string_view, 4> kTextAliases = {"text/plain;charset=utf-8", "UTF8_STRING",
                                                          "STRING", "TEXT"};

// Adds the entry only when its type is not in `entries` yet, so the first write of a type wins and
// later ones are skipped; put() instead replaces the bytes in place.
void append(std::vector<ClipboardEntry>& entries, std::string_view type, std::string_view bytes) {
    const bool present =
        std::any_of(entries.begin(), entries.end(),
                    [&](const ClipboardEntry& entry) { return entry.type == type; });
    if (!present) {
        entries.push_back({std::string(type), std::string(bytes)});
    }
}

} // namespace

void ClipboardItem::set(std::string_view type, std::string_view bytes) {
    put(type, bytes);
    // The hint is put after the concealed entry, so it follows it in order; a second concealed
    // write rewrites the hint in place and adds no duplicate.
    if (type == kConcealedType) {
        put(kPasswordManagerHint, "secret");
    }
}

void ClipboardItem::put(std::string_view type, std::string_view bytes) {
    auto existing = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const ClipboardEntry& entry) { return entry.type == type; });
    // A known type keeps its first position and only its bytes change.
    if (existing != entries_.end()) {
        existing->bytes = bytes;
    } else {
        entries_.push_back({std::string(type), std::string(bytes)});
    }
}

std::vector<ClipboardEntry> waylandOffer(const ClipboardItem& item) {
    std::vector<ClipboardEntry> offer;
    const auto& entries = item.entries();
    const auto text = std::find_if(entries.begin(), entries.end(), [](const ClipboardEntry& e) {
        return e.type == kPasteboardTypeString;
    });
    const ClipboardEntry* textEntry = text != entries.end() ? &*text : nullptr;
    // The first alias is put ahead of all the item's own types, so the offer starts with it
    // whenever the item has text.
    if (textEntry != nullptr) {
        append(offer, kTextAliases.front(), textEntry->bytes);
    }
    for (const auto& entry : entries) {
        append(offer, entry.type, entry.bytes);
        // The other aliases follow right after the text entry; the first alias is skipped by
        // append() because it is already there. Example: {string "a", concealed "x", hint} gives
        // the first alias, the string type, `UTF8_STRING`, `STRING`, `TEXT`, the concealed type,
        // then the hint. Any later item type that equals an alias is skipped, so the text's bytes
        // win.
        if (&entry == textEntry) {
            for (const auto alias : kTextAliases) {
                append(offer, alias, entry.bytes);
            }
        }
    }
    return offer;
}

} // namespace mirelo
