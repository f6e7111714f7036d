// SPDX-License-Identifier: MIT
#pragma once

// The keyword pattern searched by hand over a whole text, its alternatives taken from
// OTPWords.h. In a header, as the other pieces of the fast path, so that the driver's loops are
// compiled with them.

#include "detection/ASCIIBlocks.h"
#include "detection/OTPExtractorDetail.h"
#include "detection/OTPWords.h"
#include "detection/fastpath/CharacterTable.h"
#include "detection/fastpath/Text.h"
#include "detection/fastpath/UTF16Steps.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace mirelo::detail::fast {

// The keyword alternatives as bits, bit i for alternative i: the bounded ones, and those
// beginning with each ASCII character (case-folded).
inline constexpr uint32_t kBoundedKeywords = [] {
    uint32_t mask = 0;
    for (size_t i = 0; i < words::keywords.size(); ++i) {
        mask |= words::keywords[i].bounds == words::Bounds::Word ? uint32_t{1} << i : 0;
    }
    return mask;
}();

inline constexpr std::array<uint32_t, 128> kKeywordsByASCIILead = [] {
    std::array<uint32_t, 128> table{};
    for (size_t i = 0; i < words::keywords.size(); ++i) {
        if (const char16_t lead = words::keywords[i].head[0]; lead < 0x80) {
            table[lead] |= uint32_t{1} << i;
        }
    }
    return table;
}();

// The alternatives whose first character is `lead`, case-folded.
inline uint32_t alternativesLedBy(UChar32 lead) {
    if (lead < 0x80) {
        return kKeywordsByASCIILead[static_cast<size_t>(lead)];
    }
    uint32_t mask = 0;
    for (size_t i = 0; i < words::keywords.size(); ++i) {
        mask |= words::keywords[i].head[0] == lead ? uint32_t{1} << i : 0;
    }
    return mask;
}

// One alternative at `pos`, and the word boundary after it if it is a bounded one: the end of
// the match or -1. As the pattern does, the separator of a joined word and an optional tail are
// tried first, then the match without them.
template <typename Unit>
int32_t alternativeAt(const Text<Unit>& t, int32_t pos, const words::Keyword& k) {
    const int32_t n = t.length();
    const auto bounded = [&](int32_t end) {
        if (end < 0 || k.bounds == words::Bounds::Anywhere) {
            return end;
        }
        return t.wordBoundary(end, 0, n) ? end : -1;
    };
    const int32_t afterHead = t.literalAt(pos, n, k.head);
    if (afterHead < 0) {
        return -1;
    }
    switch (k.join) {
    case words::Join::None:
        return bounded(afterHead);
    case words::Join::HyphenOrSpace:
        if (afterHead < n && (t.unit(afterHead) == u'-' || t.unit(afterHead) == u' ')) {
            if (const int32_t end = bounded(t.literalAt(afterHead + 1, n, k.tail)); end >= 0) {
                return end;
            }
        }
        return bounded(t.literalAt(afterHead, n, k.tail));
    case words::Join::OptionalTail:
        if (const int32_t end = bounded(t.literalAt(afterHead, n, k.tail)); end >= 0) {
            return end;
        }
        return bounded(afterHead);
    }
    return -1;
}

// The first of `alternatives` (all beginning with the character at `pos`) that matches there,
// in the pattern's order: the end of the match or -1. Alternatives with different first
// letters cannot both match, so no others need trying. The caller has removed the bounded ones
// where no word boundary stands before `pos`.
template <typename Unit>
int32_t firstAlternativeAt(const Text<Unit>& t, int32_t pos, uint32_t alternatives) {
    for (; alternatives != 0; alternatives &= alternatives - 1) {
        const words::Keyword& k =
            words::keywords[static_cast<size_t>(std::countr_zero(alternatives))];
        if (const int32_t end = alternativeAt(t, pos, k); end >= 0) {
            return end;
        }
    }
    return -1;
}

// The bounded ones of `alternatives` only where a word boundary stands before `pos`.
template <typename Unit>
uint32_t boundedWhereBoundary(const Text<Unit>& t, int32_t pos, uint32_t alternatives) {
    if ((alternatives & kBoundedKeywords) != 0 && !t.wordBoundary(pos, 0, t.length())) {
        return alternatives & ~kBoundedKeywords;
    }
    return alternatives;
}

// The first two characters of the alternatives that begin with two ASCII characters, as pairs of
// ASCII bytes. Where a character and the next are ASCII and fold to no such pair, no alternative
// matches there: every other one begins with a character beyond ASCII or has one in second
// place, and no ASCII character folds to one.
class KeywordHeads {
public:
    constexpr KeywordHeads() {
        for (const words::Keyword& k : words::keywords) {
            if (words::isASCII(k.head.substr(0, 2))) {
                const unsigned key = index(k.head[0], k.head[1]);
                bits_[key / 64] |= uint64_t{1} << (key % 64);
            }
        }
    }
    // Whether the case-folded bytes `a` and `b` begin one.
    constexpr bool holds(char16_t a, char16_t b) const {
        const unsigned key = index(a, b);
        return (bits_[key / 64] >> (key % 64) & 1) != 0;
    }

private:
    static constexpr unsigned index(unsigned a, unsigned b) { return (a & 0x7F) << 7 | (b & 0x7F); }
    std::array<uint64_t, 128 * 128 / 64> bits_{};
};
inline constexpr KeywordHeads kKeywordHeads;

// Whether a keyword may begin at `pos`, whose unit `u` is no surrogate: `u` folds to the first
// character of one, and if it and the next unit are ASCII, they fold to the first two of one.
template <typename Unit>
bool mayBeginKeyword(const Text<Unit>& t, int32_t pos, char16_t u) {
    if ((t.flagsTable()[u] & kKeywordLead) == 0) {
        return false;
    }
    if (u >= 0x80 || pos + 1 == t.length()) {
        return true;
    }
    const char16_t next = t.unit(pos + 1);
    return next >= 0x80 || kKeywordHeads.holds(kFoldASCII[u], kFoldASCII[next]);
}

// A keyword match at `pos`: the bounded words, then the others.
template <typename Unit>
int32_t keywordAt(const Text<Unit>& t, int32_t pos) {
    const UChar32 c = charAt(t.units(), 0, pos, t.length());
    uint32_t alternatives = alternativesLedBy(fold(c));
    // Right after an ASCII letter, digit or underscore no word boundary stands.
    if (c < 0x80 && pos > 0 && t.unit(pos - 1) < 0x80 &&
        (t.flagsOf(t.unit(pos - 1)) & kWord) != 0) {
        alternatives &= ~kBoundedKeywords;
    }
    return firstAlternativeAt(t, pos, boundedWhereBoundary(t, pos, alternatives));
}

// Every match of the keyword pattern in `t`, left to right and not overlapping, into `ranges`.
template <typename Unit>
void collectKeywords(const Text<Unit>& t, std::vector<TextRange>& ranges) {
    ranges.clear();
    const int32_t n = t.length();
    int32_t pos = 0;
    if constexpr (std::is_same_v<Unit, char>) {
        // In ASCII only the bounded words can match, and only where a word begins with the
        // first two letters of one. The block masks tell where a word begins: ASCII holds no
        // character \b looks through, and every bounded keyword begins with a word character.
        const char* units = t.units();
        const auto folded = [&](int32_t at) {
            return kFoldASCII[static_cast<unsigned char>(units[at])];
        };
        uint32_t wordBefore = 0; // the last byte of the previous block is a word character
        ascii::forEachBlock({units, static_cast<size_t>(n)}, [&](const unsigned char* block,
                                                                 size_t offset) {
            const ascii::WordMasks m = ascii::wordMasks(block);
            uint32_t starts = m.keywordLeads & ~((m.wordChars << 1) | wordBefore);
            wordBefore = m.wordChars >> (ascii::kBlock - 1) & 1;
            for (; starts != 0; starts &= starts - 1) {
                const auto at = static_cast<int32_t>(offset) + std::countr_zero(starts);
                // Not inside the keyword found last, and never at the last byte: every keyword
                // has more.
                if (at < pos || at + 1 >= n || !kKeywordHeads.holds(folded(at), folded(at + 1))) {
                    continue;
                }
                const uint32_t alternatives = kKeywordsByASCIILead[folded(at)] & kBoundedKeywords;
                if (const int32_t end = firstAlternativeAt(t, at, alternatives); end > at) {
                    ranges.push_back({at, end});
                    pos = end;
                }
            }
            return true;
        });
        return;
    }
    while (pos < n) {
        // Most characters begin no keyword; surrogates are left to keywordAt.
        if (const char16_t u = t.unit(pos); (u & 0xF800) != 0xD800 && !mayBeginKeyword(t, pos, u)) {
            ++pos;
            continue;
        }
        if (const int32_t end = keywordAt(t, pos); end > pos) {
            ranges.push_back({pos, end});
            pos = end;
        } else {
            skipChar(t.units(), pos, n);
        }
    }
}

} // namespace mirelo::detail::fast
