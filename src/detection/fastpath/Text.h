// SPDX-License-Identifier: MIT
#pragma once

// A text as the fast path reads it, ASCII bytes or UTF-16 units, with the pieces of ICU's
// pattern semantics every search needs: word boundaries, case-insensitive literals, white space,
// `$`, digit runs and character boundaries around them.

#include "detection/OTPExtractorDetail.h"
#include "detection/fastpath/CharacterTable.h"
#include "detection/fastpath/UTF16Steps.h"

#include <cstdint>
#include <string_view>
#include <type_traits>

namespace mirelo::detail::fast {

inline bool isLineTerminator(char16_t c) {
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// A UTF-16 text and the bounds a search sees: `lookStart` and `limit` are where a region would
// put them (the whole text, or the prefix window without transparent bounds).
template <typename Unit>
class Text {
public:
    Text(const Unit* units, int32_t length, const CharacterTable& table)
        : s_(units), n_(length), table_(table), bmp_(table.bmp()) {}

    int32_t length() const { return n_; }
    const Unit* units() const { return s_; }
    const uint16_t* flagsTable() const { return bmp_; } // the Basic Multilingual Plane's
    // The first unit `u` (ASCII) at or after `from`, or -1.
    int32_t find(char u, int32_t from) const {
        const std::basic_string_view<Unit> units(s_, static_cast<size_t>(n_));
        const size_t at = units.find(static_cast<Unit>(u), static_cast<size_t>(from));
        return at == std::basic_string_view<Unit>::npos ? -1 : static_cast<int32_t>(at);
    }

    char16_t unit(int32_t i) const {
        return static_cast<char16_t>(static_cast<std::make_unsigned_t<Unit>>(s_[i]));
    }
    uint16_t flagsOf(UChar32 c) const {
        if constexpr (std::is_same_v<Unit, char>) {
            return bmp_[c]; // an ASCII text holds nothing else
        } else {
            return c < 0x10000 ? bmp_[c] : table_(c);
        }
    }

    // ICU's \b: the characters on either side, looking through combining and format marks.
    bool wordBoundary(int32_t pos, int32_t lookStart, int32_t limit) const {
        bool isWord = false;
        if (pos < limit) {
            const UChar32 c = charAt(s_, lookStart, pos, limit);
            const uint16_t f = flagsOf(c);
            if ((f & kTransparent) != 0) {
                return false;
            }
            isWord = (f & kWord) != 0;
        }
        bool previousIsWord = false;
        while (pos > lookStart) {
            const UChar32 c = previousChar(s_, lookStart, pos);
            const uint16_t f = flagsOf(c);
            if ((f & kTransparent) == 0) {
                previousIsWord = (f & kWord) != 0;
                break;
            }
        }
        return isWord != previousIsWord;
    }

    // A case-insensitive literal (given case-folded, all in the BMP) at `pos`; its end or -1.
    // As in ICU, the text is read past `limit` only to complete a surrogate pair.
    int32_t literalAt(int32_t pos, int32_t limit, std::u16string_view literal) const {
        if constexpr (std::is_same_v<Unit, char>) {
            if (static_cast<size_t>(limit - pos) < literal.size()) {
                return -1;
            }
            for (const char16_t want : literal) {
                if (kFoldASCII[static_cast<unsigned char>(s_[pos++])] != want) {
                    return -1;
                }
            }
            return pos;
        }
        for (const char16_t want : literal) {
            if (pos >= limit) {
                return -1;
            }
            const UChar32 c = nextChar(s_, pos, n_);
            if (fold(c) != want) {
                return -1;
            }
        }
        return pos;
    }

    // The end of a run of White_Space characters from `pos`, at most `limit`.
    int32_t spacesFrom(int32_t pos, int32_t limit) const {
        while (pos < limit) {
            int32_t next = pos;
            const UChar32 c = nextChar(s_, next, limit);
            if ((flagsOf(c) & kSpace) == 0) {
                break;
            }
            pos = next;
        }
        return pos;
    }

    // ICU's `$` without multi-line mode, in a region [anchorStart, anchorLimit): the end, or
    // before a line terminator (or CR LF) that ends it.
    bool dollarAt(int32_t pos, int32_t anchorStart, int32_t anchorLimit) const {
        if (pos >= anchorLimit) {
            return true;
        }
        if (pos == anchorLimit - 1) {
            const char16_t c = unit(pos);
            return isLineTerminator(c) &&
                   !(c == 0x0A && pos > anchorStart && unit(pos - 1) == 0x0D);
        }
        return pos == anchorLimit - 2 && unit(pos) == 0x0D && unit(pos + 1) == 0x0A;
    }

    // Whether a range starts and ends on boundaries of user-perceived characters. The ranges
    // asked about begin and end with a decimal digit, which has no grapheme-break property of
    // its own: only a Prepend character before it or an extending one after it joins it.
    bool digitsAreWholeCharacters(TextRange r) const {
        if (r.start > 0) {
            int32_t before = r.start;
            const UChar32 c = previousChar(s_, 0, before);
            if ((flagsOf(c) & kPrepend) != 0) {
                return false;
            }
        }
        if (r.end < n_) {
            const UChar32 c = charAt(s_, 0, r.end, n_);
            if ((flagsOf(c) & kJoinsBefore) != 0) {
                return false;
            }
        }
        return true;
    }

    // The decimal digits from `pos`: where they end, how many, and whether all are one digit.
    struct DigitRun {
        int32_t end;
        int32_t count;
        bool allSame;
    };
    DigitRun digitsFrom(int32_t pos) const {
        DigitRun run{pos, 0, true};
        UChar32 first = U_SENTINEL;
        while (run.end < n_) {
            int32_t next = run.end;
            const UChar32 c = nextChar(s_, next, n_);
            if ((flagsOf(c) & kDigit) == 0) {
                break;
            }
            if (run.count++ == 0) {
                first = c;
            } else if (c != first) {
                run.allSame = false;
            }
            run.end = next;
        }
        return run;
    }

private:
    const Unit* s_;
    int32_t n_;
    const CharacterTable& table_;
    const uint16_t* bmp_;
};

} // namespace mirelo::detail::fast
