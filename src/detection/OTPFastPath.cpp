// SPDX-License-Identifier: MIT

// The code extractor's fast path: the four patterns matched by hand, with exactly the meanings
// ICU's regular-expression engine gives them (its word boundaries, \d, \s, case-insensitive
// literals, the bounds of a region and its `$`), and the character-boundary tests answered from
// grapheme-cluster-break properties instead of a break iterator. An ASCII text is read as it
// stands, one byte a character; any other is converted to UTF-16 as ICU converts it. Everything
// here is checked against the reference path by the tests and the fuzzer.

#include "detection/ASCIIBlocks.h"
#include "detection/OTPExtractorDetail.h"
#include "detection/OTPWords.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/uniset.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace mirelo::detail {
namespace {

using namespace std::string_view_literals;
using words::contextWords;
using words::strongKeywords;

constexpr int32_t kMinCodeDigits = 4;
constexpr int32_t kMaxCodeDigits = 8;
constexpr int32_t kPrefixWindow = 25;

// What the patterns ask of a character, one bit each.
enum : uint16_t {
    kWord = 1,          // a word character to \b: letters, marks, Nd digits, connectors, ZWJ, ZWNJ
    kTransparent = 2,   // Grapheme_Extend or a format character: \b looks through it
    kDigit = 4,         // \d: general category Nd
    kSpace = 8,         // \s: White_Space
    kFoldExpands = 16,  // full case folding gives more than one character
    kAlnumLike = 32,    // in [A-Za-z0-9] as a case-insensitive pattern sees it (so also ſ, K)
    kJoinsBefore = 64,  // grapheme break Extend, ZWJ or SpacingMark: no character boundary before
    kPrepend = 128,     // grapheme break Prepend: no character boundary after
    kKeywordLead = 256, // folds to the first letter of a keyword alternative
    kRejectLead = 512,  // folds to the first letter of a prefix-reject alternative, or $ or #
    kLowersToASCII = 1024, // not ASCII, but lower-cased and decomposed it holds ASCII (é, K)
};

// UTF-16 steps with the meanings of ICU's U16_NEXT, U16_PREV, U16_GET and U16_FWD_1 (a lone
// surrogate is a character of its own), written out because the macros do not build cleanly
// with sign-conversion warnings.
bool isLead(char16_t c) {
    return (c & 0xFC00) == 0xD800;
}
bool isTrail(char16_t c) {
    return (c & 0xFC00) == 0xDC00;
}
UChar32 pair(char16_t lead, char16_t trail) {
    return (static_cast<UChar32>(lead) << 10) + static_cast<UChar32>(trail) -
           ((0xD800 << 10) + 0xDC00 - 0x10000);
}
UChar32 nextChar(const char16_t* s, int32_t& i, int32_t length) {
    const char16_t c = s[i++];
    if (isLead(c) && i != length && isTrail(s[i])) {
        return pair(c, s[i++]);
    }
    return c;
}
UChar32 previousChar(const char16_t* s, int32_t start, int32_t& i) {
    const char16_t c = s[--i];
    if (isTrail(c) && i > start && isLead(s[i - 1])) {
        --i;
        return pair(s[i], c);
    }
    return c;
}
UChar32 charAt(const char16_t* s, int32_t start, int32_t i, int32_t length) {
    const char16_t c = s[i];
    if (isLead(c) && i + 1 != length && isTrail(s[i + 1])) {
        return pair(c, s[i + 1]);
    }
    if (isTrail(c) && i > start && isLead(s[i - 1])) {
        return pair(s[i - 1], c);
    }
    return c;
}
void skipChar(const char16_t* s, int32_t& i, int32_t length) {
    if (isLead(s[i++]) && i != length && isTrail(s[i])) {
        ++i;
    }
}

// The same steps over ASCII text, where each byte is a character and its own UTF-16 unit.
UChar32 nextChar(const char* s, int32_t& i, int32_t /*length*/) {
    return static_cast<unsigned char>(s[i++]);
}
UChar32 previousChar(const char* s, int32_t /*start*/, int32_t& i) {
    return static_cast<unsigned char>(s[--i]);
}
UChar32 charAt(const char* s, int32_t /*start*/, int32_t i, int32_t /*length*/) {
    return static_cast<unsigned char>(s[i]);
}
void skipChar(const char* /*s*/, int32_t& i, int32_t /*length*/) {
    ++i;
}

[[noreturn]] void fatal(const char* what, UErrorCode status) {
    std::fprintf(stderr, "OTPExtractor: %s: %s\n", what, u_errorName(status));
    std::abort();
}

// The simple case folding, which for texts without expanding characters is what ICU's
// case-insensitive literal matching compares.
UChar32 fold(UChar32 c) {
    if (c < 0x80) {
        return c >= 'A' && c <= 'Z' ? c + 32 : c;
    }
    return u_foldCase(c, U_FOLD_CASE_DEFAULT);
}

// The properties come from the same sources ICU's regular expressions use: the word set is the
// one behind ICU's \b, the letter-or-digit set is closed over case before it is negated, as the
// pattern compiler does for [^A-Za-z0-9]. The Basic Multilingual Plane is looked up in a table
// made on first use; other planes are asked of ICU each time.
class CharacterTable {
public:
    CharacterTable() {
        UErrorCode status = U_ZERO_ERROR;
        word_.applyPattern(u"[\\p{Alphabetic}\\p{M}\\p{Nd}\\p{Pc}\\u200c\\u200d]", status);
        alnumLike_.applyPattern(u"[A-Za-z0-9]", status);
        nfd_ = icu::Normalizer2::getNFDInstance(status);
        if (U_FAILURE(status)) {
            fatal("cannot build character sets", status);
        }
        alnumLike_.closeOver(USET_CASE_INSENSITIVE);
        alnumLike_.removeAllStrings();
        word_.freeze();
        alnumLike_.freeze();
        for (UChar32 c = 0; c < 0x10000; ++c) {
            bmp_[static_cast<size_t>(c)] = classify(c);
        }
    }

    uint16_t operator()(UChar32 c) const {
        return c < 0x10000 ? bmp_[static_cast<size_t>(c)] : classify(c);
    }
    const uint16_t* bmp() const { return bmp_.data(); }

private:
    uint16_t classify(UChar32 c) const {
        uint16_t flags = 0;
        const auto type = static_cast<UCharCategory>(u_charType(c));
        if (word_.contains(c)) {
            flags |= kWord;
        }
        if (u_hasBinaryProperty(c, UCHAR_GRAPHEME_EXTEND) || type == U_FORMAT_CHAR) {
            flags |= kTransparent;
        }
        if (type == U_DECIMAL_DIGIT_NUMBER) {
            flags |= kDigit;
        }
        if (u_hasBinaryProperty(c, UCHAR_WHITE_SPACE)) {
            flags |= kSpace;
        }
        // A character without a canonical decomposition that does not change when case-folded
        // (lower-cased) folds (lower-cases) to itself: most need no closer look.
        const bool decomposes =
            u_getIntPropertyValue(c, UCHAR_DECOMPOSITION_TYPE) == U_DT_CANONICAL;
        if ((decomposes || u_hasBinaryProperty(c, UCHAR_CHANGES_WHEN_CASEFOLDED)) &&
            foldExpands(c)) {
            flags |= kFoldExpands;
        }
        if (c >= 0x80 && (decomposes || u_hasBinaryProperty(c, UCHAR_CHANGES_WHEN_LOWERCASED)) &&
            lowersToASCII(c)) {
            flags |= kLowersToASCII;
        }
        if (alnumLike_.contains(c)) {
            flags |= kAlnumLike;
        }
        switch (fold(c)) {
        case u'c':
        case u'o':
        case u'p':
        case u'v':
        case u'2':
        case u'm':
        case u's':
        case u'a':
        case u'l':
        case 0x9A8C:
        case 0x30B3:
            flags |= kKeywordLead;
            break;
        default:
            break;
        }
        switch (fold(c)) {
        case u'e':
        case u'a':
        case u'c':
        case u'o':
        case u't':
        case u'i':
        case u'p':
        case u'z':
        case u'$':
        case u'#':
            flags |= kRejectLead;
            break;
        default:
            break;
        }
        switch (u_getIntPropertyValue(c, UCHAR_GRAPHEME_CLUSTER_BREAK)) {
        case U_GCB_EXTEND:
        case U_GCB_ZWJ:
        case U_GCB_SPACING_MARK:
            flags |= kJoinsBefore;
            break;
        case U_GCB_PREPEND:
            flags |= kPrepend;
            break;
        default:
            break;
        }
        return flags;
    }

    // Σ lower-cases to σ or ς by context; neither holds ASCII, so the plain mapping will do.
    bool lowersToASCII(UChar32 c) const {
        icu::UnicodeString lower(c);
        lower.toLower(icu::Locale::getRoot());
        UErrorCode status = U_ZERO_ERROR;
        const icu::UnicodeString decomposed = nfd_->normalize(lower, status);
        if (U_FAILURE(status)) {
            return true;
        }
        for (int32_t i = 0; i < decomposed.length(); ++i) {
            if (decomposed[i] < 0x80) {
                return true;
            }
        }
        return false;
    }

    static bool foldExpands(UChar32 c) {
        UChar in[2];
        int32_t length = 1;
        if (c < 0x10000) {
            in[0] = static_cast<UChar>(c);
        } else {
            in[0] = static_cast<UChar>(0xD7C0 + (c >> 10));
            in[1] = static_cast<UChar>(0xDC00 | (c & 0x3FF));
            length = 2;
        }
        UChar out[8];
        UErrorCode status = U_ZERO_ERROR;
        const int32_t folded = u_strFoldCase(out, 8, in, length, U_FOLD_CASE_DEFAULT, &status);
        return U_FAILURE(status) || u_countChar32(out, folded) != 1;
    }

    icu::UnicodeSet word_;
    icu::UnicodeSet alnumLike_;
    const icu::Normalizer2* nfd_ = nullptr;
    std::array<uint16_t, 0x10000> bmp_{};
};

const CharacterTable& characters() {
    static const auto* const table = new CharacterTable;
    return *table;
}

// fold() of each ASCII character (and of nothing else: an ASCII text holds no other byte).
constexpr std::array<char16_t, 256> kFoldASCII = [] {
    std::array<char16_t, 256> table{};
    for (unsigned c = 0; c < 256; ++c) {
        table[c] = static_cast<char16_t>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
    return table;
}();

bool isLineTerminator(char16_t c) {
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

// The prefix-reject pattern searched in the window [windowStart, candidateStart) alone.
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
        const UChar32 c = charAt(t_.units(), start_, pos, end_);
        if (c == u'$' || c == u'#') {
            int32_t next = pos;
            skipChar(t_.units(), next, end_);
            return tailAt(next);
        }
        const UChar32 f = fold(c);
        if (f != u'e' && f != u'a' && f != u'c' && f != u'o' && f != u't' && f != u'i' &&
            f != u'p' && f != u'z') {
            return false;
        }
        if (!t_.wordBoundary(pos, start_, end_)) {
            return false;
        }
        // ending(?:\s+in)?
        if (const int32_t ending = word(pos, u"ending"sv); ending >= 0) {
            const int32_t spaces = t_.spacesFrom(ending, end_);
            if ((spaces > ending && tailAt(word(spaces, u"in"sv))) || tailAt(ending)) {
                return true;
            }
        }
        // account(?:\s+(?:number|no\.?|#))?
        if (const int32_t account = word(pos, u"account"sv); account >= 0) {
            const int32_t spaces = t_.spacesFrom(account, end_);
            if (spaces > account) {
                if (tailAt(word(spaces, u"number"sv))) {
                    return true;
                }
                if (const int32_t no = word(spaces, u"no"sv); no >= 0) {
                    if (no < end_ && t_.unit(no) == u'.' && tailAt(no + 1)) {
                        return true;
                    }
                    if (tailAt(no)) {
                        return true;
                    }
                }
                if (spaces < end_ && t_.unit(spaces) == u'#' && tailAt(spaces + 1)) {
                    return true;
                }
            }
            if (tailAt(account)) {
                return true;
            }
        }
        return std::any_of(kPlainRejectWords.begin(), kPlainRejectWords.end(),
                           [&](std::u16string_view w) { return tailAt(word(pos, w)); });
    }

    static constexpr std::array<std::u16string_view, 8> kPlainRejectWords = {
        u"card", u"order", u"tracking", u"invoice", u"phone", u"zip", u"appointment", u"amount"};

    const Text<Unit>& t_;
    int32_t start_;
    int32_t end_;
};

// Byte to byte: ASCII capitals to small letters, or nothing changed.
template <bool lowerCaseASCII>
constexpr std::array<unsigned char, 256> kLower = [] {
    std::array<unsigned char, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
        table[b] = static_cast<unsigned char>(lowerCaseASCII && b >= 'A' && b <= 'Z' ? b + 32 : b);
    }
    return table;
}();

// The veto's words by their first byte: bit i stands for word i of the context words followed by
// the strong keywords.
constexpr std::array<uint32_t, 256> kVetoWordsByFirstByte = [] {
    std::array<uint32_t, 256> table{};
    unsigned i = 0;
    for (std::string_view w : contextWords) {
        table[static_cast<unsigned char>(w[0])] |= uint32_t{1} << i++;
    }
    for (std::string_view w : strongKeywords) {
        table[static_cast<unsigned char>(w[0])] |= uint32_t{1} << i++;
    }
    return table;
}();

struct VetoWordsFound {
    bool context = false;
    bool strong = false;
    bool vetoes() const { return context && !strong; }
};

enum class VetoSearch {
    UntilStrong, // stops at the first strong keyword: enough to know whether the text is vetoed
    ContextOnly, // whether any context word stands in the text, strong keywords or not
};

// The veto's substring tests, in one pass over the text; words are compared only where the
// first two bytes of one stand. With `lowerCaseASCII` the text's ASCII capitals are taken as
// small letters as they are compared, which is all the full lower-case mapping and NFC do to an
// ASCII text.
template <bool lowerCaseASCII>
VetoWordsFound findVetoWords(std::string_view text, VetoSearch search = VetoSearch::UntilStrong) {
    const auto lower = [&](size_t at) {
        return kLower<lowerCaseASCII>[static_cast<unsigned char>(text[at])];
    };
    const auto holds = [&](size_t at, std::string_view w) {
        if (text.size() - at < w.size()) {
            return false;
        }
        for (size_t i = 0; i < w.size(); ++i) {
            if (lower(at + i) != static_cast<unsigned char>(w[i])) {
                return false;
            }
        }
        return true;
    };
    VetoWordsFound found;
    ascii::forEachBlock(text, [&](const unsigned char* block, size_t offset) {
        for (uint32_t pairs = ascii::vetoPairs(block); pairs != 0; pairs &= pairs - 1) {
            const size_t at = offset + static_cast<size_t>(std::countr_zero(pairs));
            for (uint32_t words = kVetoWordsByFirstByte[lower(at)]; words != 0;
                 words &= words - 1) {
                const auto i = static_cast<size_t>(std::countr_zero(words));
                if (i < contextWords.size()) {
                    found.context = found.context || holds(at, contextWords[i]);
                    if (found.context && search == VetoSearch::ContextOnly) {
                        return false;
                    }
                } else if (search == VetoSearch::UntilStrong &&
                           holds(at, strongKeywords[i - contextWords.size()])) {
                    found.strong = true;
                    return false;
                }
            }
        }
        return true;
    });
    return found;
}

// Lower-casing and NFC put no ASCII characters next to each other that were not next to each
// other in the text (composing only turns an ASCII letter into one that is not ASCII), unless
// some character lower-cases or decomposes to ASCII. Without such characters, a text whose ASCII
// letters spell no context word in any letter case is not vetoed, and the dear exact test can be
// skipped. Strong keywords are no help here: composing may undo one (otp and a combining acute
// accent are no longer otp).
bool mayBeVetoed(std::string_view utf8, uint16_t seen) {
    return (seen & kLowersToASCII) != 0 ||
           findVetoWords<true>(utf8, VetoSearch::ContextOnly).context;
}

template <typename Unit>
void appendUTF8(std::string& out, const Unit* units, TextRange r) {
    for (int32_t i = r.start; i < r.end;) {
        const UChar32 c = nextChar(units, i, r.end);
        const auto byte = [&](UChar32 b) { out.push_back(static_cast<char>(b)); };
        if (c < 0x80) {
            byte(c);
        } else if (c < 0x800) {
            byte(0xC0 | (c >> 6));
            byte(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            byte(0xE0 | (c >> 12));
            byte(0x80 | ((c >> 6) & 0x3F));
            byte(0x80 | (c & 0x3F));
        } else {
            byte(0xF0 | (c >> 18));
            byte(0x80 | ((c >> 12) & 0x3F));
            byte(0x80 | ((c >> 6) & 0x3F));
            byte(0x80 | (c & 0x3F));
        }
    }
}

// Buffers reused from call to call on each thread; a rare huge text does not keep its own.
struct Scratch {
    std::u16string units;
    std::vector<TextRange> keywords;
    std::string lowerCased;

    void releaseLargeBuffers() {
        constexpr size_t kKept = size_t{64} * 1024;
        if (units.capacity() > kKept) {
            std::u16string().swap(units);
        }
        if (keywords.capacity() > kKept) {
            std::vector<TextRange>().swap(keywords);
        }
        if (lowerCased.capacity() > kKept) {
            std::string().swap(lowerCased);
        }
    }
};

Scratch& scratch() {
    thread_local Scratch s;
    return s;
}

// The text as UTF-16, exactly as ICU's UTF-8 conversion gives it: U+FFFD for each maximal
// invalid sequence.
void toUTF16(std::string_view text, std::u16string& out) {
    out.resize(text.size()); // UTF-16 never needs more units than UTF-8 needs bytes
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, text.data(),
                         static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) {
        fatal("cannot convert text to UTF-16", status);
    }
    out.resize(static_cast<size_t>(length));
}

// The veto, the "G-" form, the keywords and the candidates, on a text that passed the gate.
template <typename Unit>
std::optional<std::string> extractFrom(const Text<Unit>& t, std::string_view utf8, uint16_t seen,
                                       Scratch& s) {
    const int32_t n = t.length();
    // The veto stops every code, so it is asked only once there is one to stop: most texts
    // hold none and skip it.
    const auto code = [&](TextRange r) -> std::optional<std::string> {
        if constexpr (std::is_same_v<Unit, char>) {
            if (findVetoWords<true>(utf8).vetoes()) {
                return std::nullopt;
            }
        } else if (mayBeVetoed(utf8, seen) &&
                   findVetoWords<false>(
                       lowerCasedNFC(utf8, icu::UnicodeString(false, t.units(), n), s.lowerCased))
                       .vetoes()) {
            return std::nullopt;
        }
        std::string out;
        appendUTF8(out, t.units(), r);
        return out;
    };

    // \bG-(\d{4,8})\b, its first match only. Inside a run of digits there is no word boundary,
    // so a match takes the whole run.
    for (int32_t pos = 0; (pos = t.find(u'G', pos)) >= 0 && pos + 1 < n; ++pos) {
        if (t.unit(pos + 1) != u'-' || !t.wordBoundary(pos, 0, n)) {
            continue;
        }
        const auto run = t.digitsFrom(pos + 2);
        if (run.count < kMinCodeDigits || run.count > kMaxCodeDigits ||
            !t.wordBoundary(run.end, 0, n)) {
            continue;
        }
        const TextRange digitsRange{pos + 2, run.end};
        if (!run.allSame && t.digitsAreWholeCharacters(digitsRange)) {
            return code(digitsRange);
        }
        break;
    }

    collectKeywords(t, s.keywords);
    if (s.keywords.empty()) {
        return std::nullopt;
    }

    // \b\d{4,8}\b: whole runs of 4 to 8 digits with a word boundary on either side.
    const uint16_t* flags = t.flagsTable();
    for (int32_t pos = 0; pos < n;) {
        if constexpr (std::is_same_v<Unit, char>) {
            pos = static_cast<int32_t>(ascii::firstDigit(utf8, static_cast<size_t>(pos)));
            if (pos == n) {
                break;
            }
        }
        if (const char16_t u = t.unit(pos); (u & 0xF800) != 0xD800 && (flags[u] & kDigit) == 0) {
            ++pos;
            continue;
        }
        int32_t after = pos;
        const UChar32 c = nextChar(t.units(), after, n);
        if ((t.flagsOf(c) & kDigit) == 0) {
            pos = after;
            continue;
        }
        const auto run = t.digitsFrom(pos);
        const TextRange range{pos, run.end};
        pos = run.end;
        if (run.count < kMinCodeDigits || run.count > kMaxCodeDigits || run.allSame ||
            !t.wordBoundary(range.start, 0, n) || !t.wordBoundary(range.end, 0, n) ||
            !keywordNear(s.keywords, range) || !t.digitsAreWholeCharacters(range) ||
            PrefixWindow(t, range.start).holdsRejectWord()) {
            continue;
        }
        return code(range);
    }
    return std::nullopt;
}

} // namespace

FastAnswer extractOTPFast(std::string_view text) {
    if (text.empty() || text.size() > static_cast<size_t>(INT32_MAX)) {
        return {FastPath::NoDigitRun, std::nullopt};
    }
    Scratch& s = scratch();
    struct Release {
        Scratch& scratch;
        ~Release() { scratch.releaseLargeBuffers(); }
    } release{s};
    const CharacterTable& table = characters();
    const auto size = static_cast<int32_t>(text.size());

    // Every code is a run of four or more decimal digits (in ASCII text only 0 to 9 are).
    if (const ascii::Survey survey = ascii::survey(text); survey.ascii) {
        if (!survey.digitRun) {
            return {FastPath::NoDigitRun, std::nullopt};
        }
        return {FastPath::ASCII, extractFrom(Text<char>(text.data(), size, table), text, 0, s)};
    }

    toUTF16(text, s.units);
    const Text<char16_t> t(s.units.data(), static_cast<int32_t>(s.units.size()), table);
    const int32_t n = t.length();
    // The patterns' case-insensitive matching goes character by character unless a character
    // folds to several.
    bool digitRun = false;
    uint16_t seen = 0;
    int32_t digits = 0;
    const uint16_t* flags = table.bmp();
    for (int32_t i = 0; i < n;) {
        const char16_t u = t.unit(i);
        uint16_t f = 0;
        if ((u & 0xF800) != 0xD800) {
            f = flags[u];
            ++i;
        } else {
            f = table(nextChar(t.units(), i, n));
        }
        seen |= f;
        digits = (f & kDigit) != 0 ? digits + 1 : 0;
        digitRun = digitRun || digits >= kMinCodeDigits;
    }
    const bool expands = (seen & kFoldExpands) != 0;
    if (!digitRun) {
        return {FastPath::NoDigitRun, std::nullopt};
    }
    if (expands) {
        return {FastPath::Declined, std::nullopt};
    }
    return {FastPath::NonASCII, extractFrom(t, text, seen, s)};
}

} // namespace mirelo::detail
