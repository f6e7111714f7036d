// SPDX-License-Identifier: MIT
#include "detection/fastpath/KeywordSearch.h"

#include "detection/ASCIIBlocks.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace mirelo::detail::fast {
namespace {

using namespace std::string_view_literals;

// \b(?:code|otp|passcode|verification|2fa|mfa|verify|one[- ]?time|sign[- ]?in|
// auth(?:entication)?|login)\b tried at `pos`, whose character folds to `lead`: the end of the
// match or -1. Alternatives with different first letters cannot both match, so only those
// beginning with `lead` are tried, in the pattern's order.
template <typename Unit>
int32_t wordKeywordAt(const Text<Unit>& t, int32_t pos, UChar32 lead) {
    const int32_t n = t.length();
    if (!t.wordBoundary(pos, 0, n)) {
        return -1;
    }
    const auto bounded = [&](int32_t end) {
        return end >= 0 && t.wordBoundary(end, 0, n) ? end : -1;
    };
    const auto word = [&](std::u16string_view w) { return bounded(t.literalAt(pos, n, w)); };
    // one[- ]?time and sign[- ]?in: with the separator first, then without.
    const auto joined = [&](std::u16string_view head, std::u16string_view tail) {
        const int32_t afterHead = t.literalAt(pos, n, head);
        if (afterHead < 0) {
            return -1;
        }
        if (afterHead < n && (t.unit(afterHead) == u'-' || t.unit(afterHead) == u' ')) {
            if (const int32_t end = bounded(t.literalAt(afterHead + 1, n, tail)); end >= 0) {
                return end;
            }
        }
        return bounded(t.literalAt(afterHead, n, tail));
    };
    switch (lead) {
    case u'c':
        return word(u"code"sv);
    case u'o':
        if (const int32_t end = word(u"otp"sv); end >= 0) {
            return end;
        }
        return joined(u"one"sv, u"time"sv);
    case u'p':
        return word(u"passcode"sv);
    case u'v':
        if (const int32_t end = word(u"verification"sv); end >= 0) {
            return end;
        }
        return word(u"verify"sv);
    case u'2':
        return word(u"2fa"sv);
    case u'm':
        return word(u"mfa"sv);
    case u's':
        return joined(u"sign"sv, u"in"sv);
    case u'a':
        if (const int32_t afterAuth = t.literalAt(pos, n, u"auth"sv); afterAuth >= 0) {
            if (const int32_t end = bounded(t.literalAt(afterAuth, n, u"entication"sv)); end >= 0) {
                return end;
            }
            return bounded(afterAuth);
        }
        return -1;
    case u'l':
        return word(u"login"sv);
    default:
        return -1;
    }
}

// A keyword match at `pos`: the bounded words, then 验证码, código and コード anywhere.
template <typename Unit>
int32_t keywordAt(const Text<Unit>& t, int32_t pos) {
    const UChar32 c = charAt(t.units(), 0, pos, t.length());
    if ((t.flagsOf(c) & kKeywordLead) == 0) {
        return -1;
    }
    // Right after an ASCII letter, digit or underscore no word boundary stands.
    if (c < 0x80 && pos > 0 && t.unit(pos - 1) < 0x80 &&
        (t.flagsOf(t.unit(pos - 1)) & kWord) != 0) {
        return (c | 0x20) == u'c' ? t.literalAt(pos, t.length(), u"c\u00F3digo"sv) : -1;
    }
    const UChar32 lead = fold(c);
    switch (lead) {
    case u'c':
        if (const int32_t end = wordKeywordAt(t, pos, lead); end >= 0) {
            return end;
        }
        return t.literalAt(pos, t.length(), u"c\u00F3digo"sv);
    case 0x9A8C:
        return t.literalAt(pos, t.length(), u"\u9A8C\u8BC1\u7801"sv);
    case 0x30B3:
        return t.literalAt(pos, t.length(), u"\u30B3\u30FC\u30C9"sv);
    default:
        return wordKeywordAt(t, pos, lead);
    }
}

// The first two letters of the keyword pattern's bounded words, the only alternatives an ASCII
// text can hold, as pairs of ASCII bytes.
class KeywordHeads {
public:
    constexpr KeywordHeads() {
        for (std::string_view w : {"code", "otp", "one", "passcode", "verification", "verify",
                                   "2fa", "mfa", "sign", "auth", "login"}) {
            const unsigned key =
                index(static_cast<unsigned char>(w[0]), static_cast<unsigned char>(w[1]));
            bits_[key / 64] |= uint64_t{1} << (key % 64);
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
constexpr KeywordHeads kKeywordHeads;

} // namespace

template <typename Unit>
void collectKeywords(const Text<Unit>& t, std::vector<TextRange>& ranges) {
    ranges.clear();
    const int32_t n = t.length();
    int32_t pos = 0;
    if constexpr (std::is_same_v<Unit, char>) {
        // In ASCII only the bounded words can match, and only where a word begins with the
        // first two letters of one.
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
                if (const int32_t end = wordKeywordAt(t, at, folded(at)); end > at) {
                    ranges.push_back({at, end});
                    pos = end;
                }
            }
            return true;
        });
        return;
    }
    const uint16_t* flags = t.flagsTable();
    while (pos < n) {
        // Most characters begin no keyword; surrogates are left to keywordAt.
        if (const char16_t u = t.unit(pos);
            (u & 0xF800) != 0xD800 && (flags[u] & kKeywordLead) == 0) {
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

template void collectKeywords(const Text<char>&, std::vector<TextRange>&);
template void collectKeywords(const Text<char16_t>&, std::vector<TextRange>&);

} // namespace mirelo::detail::fast
