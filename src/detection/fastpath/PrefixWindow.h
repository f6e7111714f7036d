// SPDX-License-Identifier: MIT
#pragma once

// The prefix-reject pattern searched by hand in the window before a candidate, its words taken
// from OTPWords.h.

#include "detection/OTPWords.h"
#include "detection/fastpath/CharacterTable.h"
#include "detection/fastpath/Text.h"
#include "detection/fastpath/UTF16Steps.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mirelo::detail::fast {

inline constexpr int32_t kPrefixWindow = 25; // UTF-16 code units searched before a candidate

// The reject words as bits, bit i for word i: the bounded ones, and those beginning with each
// ASCII character (all of them do).
inline constexpr uint32_t kBoundedRejectWords = [] {
    uint32_t mask = 0;
    for (size_t i = 0; i < words::prefixRejectWords.size(); ++i) {
        mask |= words::prefixRejectWords[i].bounds == words::Bounds::Word ? uint32_t{1} << i : 0;
    }
    return mask;
}();

inline constexpr std::array<uint32_t, 128> kRejectWordsByASCIILead = [] {
    std::array<uint32_t, 128> table{};
    for (size_t i = 0; i < words::prefixRejectWords.size(); ++i) {
        table[words::prefixRejectWords[i].word[0]] |= uint32_t{1} << i;
    }
    return table;
}();

// The prefix-reject pattern searched in the window [windowStart, candidateStart) alone: whether
// it finds a match in the up to 25 code units before a candidate, searched as if they were the
// whole text.
template <typename Unit>
class PrefixWindow {
public:
    PrefixWindow(const Text<Unit>& t, int32_t candidateStart)
        : t_(t), start_(candidateStart - std::min(candidateStart, kPrefixWindow)),
          end_(candidateStart) {}

    bool holdsRejectWord() const {
        for (int32_t pos = start_; pos < end_;) {
            const char16_t u = t_.unit(pos);
            if (((u & 0xF800) == 0xD800 || (t_.flagsTable()[u] & kRejectLead) != 0) &&
                rejectAt(pos)) {
                return true;
            }
            skipChar(t_.units(), pos, end_);
        }
        return false;
    }

private:
    // [^A-Za-z0-9]{0,5}$ from `pos`.
    bool tailAt(int32_t pos) const {
        if (pos < 0) {
            return false;
        }
        for (int taken = 0;; ++taken) {
            if (t_.dollarAt(pos, start_, end_)) {
                return true;
            }
            if (taken == 5 || pos >= end_) {
                return false;
            }
            const UChar32 c = nextChar(t_.units(), pos, end_);
            if ((t_.flagsOf(c) & kAlnumLike) != 0) {
                return false;
            }
        }
    }

    int32_t word(int32_t pos, std::u16string_view w) const { return t_.literalAt(pos, end_, w); }

    bool rejectAt(int32_t pos) const {
        const UChar32 lead = fold(charAt(t_.units(), start_, pos, end_));
        uint32_t candidates = lead < 0x80 ? kRejectWordsByASCIILead[static_cast<size_t>(lead)] : 0;
        if ((candidates & kBoundedRejectWords) != 0 && !t_.wordBoundary(pos, start_, end_)) {
            candidates &= ~kBoundedRejectWords;
        }
        for (; candidates != 0; candidates &= candidates - 1) {
            const auto i = static_cast<size_t>(std::countr_zero(candidates));
            if (rejectWordAt(pos, words::prefixRejectWords[i])) {
                return true;
            }
        }
        return false;
    }

    // word(?:\s+(?:tail|tail\.?|...))?[^A-Za-z0-9]{0,5}$ at `pos`, every way it can match.
    bool rejectWordAt(int32_t pos, const words::RejectWord& r) const {
        const int32_t end = word(pos, r.word);
        if (end < 0) {
            return false;
        }
        if (!r.afterSpaces.empty()) {
            if (const int32_t spaces = t_.spacesFrom(end, end_); spaces > end) {
                for (const words::RejectTail& tail : r.afterSpaces) {
                    const int32_t afterTail = word(spaces, tail.text);
                    if (afterTail >= 0 && tail.optionalEnd != 0 &&
                        tailAt(word(afterTail, {&tail.optionalEnd, 1}))) {
                        return true;
                    }
                    if (tailAt(afterTail)) {
                        return true;
                    }
                }
            }
        }
        return tailAt(end);
    }

    const Text<Unit>& t_;
    int32_t start_;
    int32_t end_;
};

} // namespace mirelo::detail::fast
