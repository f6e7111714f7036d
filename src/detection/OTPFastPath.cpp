// SPDX-License-Identifier: MIT

// The code extractor's fast path: the four patterns matched by hand on the UTF-16 text, with
// exactly the meanings ICU's regular-expression engine gives them (its word boundaries, \d, \s,
// case-insensitive literals, the bounds of a region and its `$`), and the character-boundary
// tests answered from grapheme-cluster-break properties instead of a break iterator. Everything
// here is checked against the reference path by the tests and the fuzzer.

#include "detection/OTPExtractorDetail.h"

#include <unicode/uchar.h>
#include <unicode/uniset.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mirelo::detail {
namespace {

constexpr int32_t kMinCodeDigits = 4;
constexpr int32_t kMaxCodeDigits = 8;
constexpr int32_t kPrefixWindow = 25;
constexpr int32_t kKeywordDistance = 60;

// What the patterns ask of a character, one bit each.
enum : uint8_t {
    kWord = 1,         // a word character to \b: letters, marks, Nd digits, connectors, ZWJ, ZWNJ
    kTransparent = 2,  // Grapheme_Extend or a format character: \b looks through it
    kDigit = 4,        // \d: general category Nd
    kSpace = 8,        // \s: White_Space
    kFoldExpands = 16, // full case folding gives more than one character
    kAlnumLike = 32,   // in [A-Za-z0-9] as a case-insensitive pattern sees it (so also ſ, K)
    kJoinsBefore = 64, // grapheme break Extend, ZWJ or SpacingMark: no character boundary before
    kPrepend = 128,    // grapheme break Prepend: no character boundary after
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
    return (static_cast<UChar32>(lead) << 10) + static_cast<UChar32>(trail) - ((0xD800 << 10) + 0xDC00 - 0x10000);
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

[[noreturn]] void fatal(const char* what, UErrorCode status) {
    std::fprintf(stderr, "OTPExtractor: %s: %s\n", what, u_errorName(status));
    std::abort();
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

    uint8_t operator()(UChar32 c) const {
        return c < 0x10000 ? bmp_[static_cast<size_t>(c)] : classify(c);
    }

private:
    uint8_t classify(UChar32 c) const {
        uint8_t flags = 0;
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
        if (foldExpands(c)) {
            flags |= kFoldExpands;
        }
        if (alnumLike_.contains(c)) {
            flags |= kAlnumLike;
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
    std::array<uint8_t, 0x10000> bmp_{};
};

const CharacterTable& characters() {
    static const auto* const table = new CharacterTable;
    return *table;
}

// The simple case folding, which for texts without expanding characters is what ICU's
// case-insensitive literal matching compares.
UChar32 fold(UChar32 c) {
    if (c < 0x80) {
        return c >= 'A' && c <= 'Z' ? c + 32 : c;
    }
    return u_foldCase(c, U_FOLD_CASE_DEFAULT);
}

bool isLineTerminator(char16_t c) {
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// A UTF-16 text and the bounds a search sees: `lookStart` and `limit` are where a region would
// put them (the whole text, or the prefix window without transparent bounds).
class Text {
public:
    Text(const char16_t* units, int32_t length, const CharacterTable& table)
        : s_(units), n_(length), table_(table) {}

    int32_t length() const { return n_; }
    const char16_t* units() const { return s_; }
    uint8_t flagsOf(UChar32 c) const { return table_(c); }

    // ICU's \b: the characters on either side, looking through combining and format marks.
    bool wordBoundary(int32_t pos, int32_t lookStart, int32_t limit) const {
        bool isWord = false;
        if (pos < limit) {
            const UChar32 c = charAt(s_, lookStart, pos, limit);
            const uint8_t f = table_(c);
            if ((f & kTransparent) != 0) {
                return false;
            }
            isWord = (f & kWord) != 0;
        }
        bool previousIsWord = false;
        while (pos > lookStart) {
            const UChar32 c = previousChar(s_, lookStart, pos);
            const uint8_t f = table_(c);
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
            if ((table_(c) & kSpace) == 0) {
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
            const char16_t c = s_[pos];
            return isLineTerminator(c) && !(c == 0x0A && pos > anchorStart && s_[pos - 1] == 0x0D);
        }
        return pos == anchorLimit - 2 && s_[pos] == 0x0D && s_[pos + 1] == 0x0A;
    }

    // Whether a range starts and ends on boundaries of user-perceived characters. The ranges
    // asked about begin and end with a decimal digit, which has no grapheme-break property of
    // its own: only a Prepend character before it or an extending one after it joins it.
    bool digitsAreWholeCharacters(TextRange r) const {
        if (r.start > 0) {
            int32_t before = r.start;
            const UChar32 c = previousChar(s_, 0, before);
            if ((table_(c) & kPrepend) != 0) {
                return false;
            }
        }
        if (r.end < n_) {
            const UChar32 c = charAt(s_, 0, r.end, n_);
            if ((table_(c) & kJoinsBefore) != 0) {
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
            if ((table_(c) & kDigit) == 0) {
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
    const char16_t* s_;
    int32_t n_;
    const CharacterTable& table_;
};

// \b(?:code|otp|passcode|verification|2fa|mfa|verify|one[- ]?time|sign[- ]?in|
// auth(?:entication)?|login)\b, tried at `pos`, alternatives in order: the end of the match or -1.
int32_t wordKeywordAt(const Text& t, int32_t pos) {
    const int32_t n = t.length();
    if (!t.wordBoundary(pos, 0, n)) {
        return -1;
    }
    const auto bounded = [&](int32_t end) {
        return end >= 0 && t.wordBoundary(end, 0, n) ? end : -1;
    };
    for (const std::u16string_view word :
         {u"code", u"otp", u"passcode", u"verification", u"2fa", u"mfa", u"verify"}) {
        if (const int32_t end = bounded(t.literalAt(pos, n, word)); end >= 0) {
            return end;
        }
    }
    // one[- ]?time and sign[- ]?in: with the separator first, then without.
    for (const auto& [head, tail] : {std::pair<std::u16string_view, std::u16string_view>{
                                         u"one", u"time"},
                                     {u"sign", u"in"}}) {
        const int32_t afterHead = t.literalAt(pos, n, head);
        if (afterHead < 0) {
            continue;
        }
        if (afterHead < n && (t.units()[afterHead] == u'-' || t.units()[afterHead] == u' ')) {
            if (const int32_t end = bounded(t.literalAt(afterHead + 1, n, tail)); end >= 0) {
                return end;
            }
        }
        if (const int32_t end = bounded(t.literalAt(afterHead, n, tail)); end >= 0) {
            return end;
        }
    }
    if (const int32_t afterAuth = t.literalAt(pos, n, u"auth"); afterAuth >= 0) {
        if (const int32_t end = bounded(t.literalAt(afterAuth, n, u"entication")); end >= 0) {
            return end;
        }
        if (const int32_t end = bounded(afterAuth); end >= 0) {
            return end;
        }
    }
    return bounded(t.literalAt(pos, n, u"login"));
}

// A keyword match at `pos`: the bounded words, then 验证码, código and コード anywhere.
int32_t keywordAt(const Text& t, int32_t pos) {
    const UChar32 c = charAt(t.units(), 0, pos, t.length());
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
        if (const int32_t end = wordKeywordAt(t, pos); end >= 0) {
            return end;
        }
        return t.literalAt(pos, t.length(), u"c\u00F3digo");
    case 0x9A8C:
        return t.literalAt(pos, t.length(), u"\u9A8C\u8BC1\u7801");
    case 0x30B3:
        return t.literalAt(pos, t.length(), u"\u30B3\u30FC\u30C9");
    default:
        return -1;
    }
}

void collectKeywords(const Text& t, std::vector<TextRange>& ranges) {
    ranges.clear();
    const int32_t n = t.length();
    int32_t pos = 0;
    while (pos < n) {
        if (const int32_t end = keywordAt(t, pos); end > pos) {
            ranges.push_back({pos, end});
            pos = end;
        } else {
            skipChar(t.units(), pos, n);
        }
    }
}

bool keywordNear(const std::vector<TextRange>& keywords, TextRange candidate) {
    const auto after = std::partition_point(keywords.begin(), keywords.end(),
                                            [&](TextRange k) { return k.end <= candidate.start; });
    if (after != keywords.begin() && candidate.start - std::prev(after)->end <= kKeywordDistance) {
        return true;
    }
    if (after == keywords.end()) {
        return false;
    }
    return after->start < candidate.end || after->start - candidate.end <= kKeywordDistance;
}

// The prefix-reject pattern searched in the window [windowStart, candidateStart) alone.
class PrefixWindow {
public:
    PrefixWindow(const Text& t, int32_t candidateStart)
        : t_(t), start_(candidateStart - std::min(candidateStart, kPrefixWindow)),
          end_(candidateStart) {}

    bool holdsRejectWord() const {
        for (int32_t pos = start_; pos < end_;) {
            if (rejectAt(pos)) {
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
        if (const int32_t ending = word(pos, u"ending"); ending >= 0) {
            const int32_t spaces = t_.spacesFrom(ending, end_);
            if ((spaces > ending && tailAt(word(spaces, u"in"))) || tailAt(ending)) {
                return true;
            }
        }
        // account(?:\s+(?:number|no\.?|#))?
        if (const int32_t account = word(pos, u"account"); account >= 0) {
            const int32_t spaces = t_.spacesFrom(account, end_);
            if (spaces > account) {
                if (tailAt(word(spaces, u"number"))) {
                    return true;
                }
                if (const int32_t no = word(spaces, u"no"); no >= 0) {
                    if (no < end_ && t_.units()[no] == u'.' && tailAt(no + 1)) {
                        return true;
                    }
                    if (tailAt(no)) {
                        return true;
                    }
                }
                if (spaces < end_ && t_.units()[spaces] == u'#' && tailAt(spaces + 1)) {
                    return true;
                }
            }
            if (tailAt(account)) {
                return true;
            }
        }
        return std::any_of(
            kPlainRejectWords.begin(), kPlainRejectWords.end(),
            [&](std::u16string_view w) { return tailAt(word(pos, w)); });
    }

    static constexpr std::array<std::u16string_view, 8> kPlainRejectWords = {
        u"card", u"order", u"tracking", u"invoice", u"phone", u"zip", u"appointment", u"amount"};

    const Text& t_;
    int32_t start_;
    int32_t end_;
};

// The bytes that begin some word of a list.
template <size_t N>
constexpr std::array<bool, 256> firstBytes(const std::array<std::string_view, N>& words) {
    std::array<bool, 256> first{};
    for (std::string_view w : words) {
        first[static_cast<unsigned char>(w.front())] = true;
    }
    return first;
}

// Whether `text` holds one of `words` (all lower case) as a substring; with `lowerCaseASCII`,
// ASCII capitals in the text are taken as small letters.
template <const auto& words>
bool holdsAny(std::string_view text, bool lowerCaseASCII) {
    static constexpr std::array<bool, 256> kFirst = firstBytes(words);
    const auto lower = [&](char c) {
        return lowerCaseASCII && c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    };
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = lower(text[at]);
        if (!kFirst[static_cast<unsigned char>(c)]) {
            continue;
        }
        for (std::string_view w : words) {
            if (w.front() != c || text.size() - at < w.size()) {
                continue;
            }
            size_t i = 1;
            while (i < w.size() && lower(text[at + i]) == w[i]) {
                ++i;
            }
            if (i == w.size()) {
                return true;
            }
        }
    }
    return false;
}

// The veto's substring tests. On ASCII text the letters are lower-cased as they are compared,
// which is all the full lower-case mapping and NFC do to ASCII.
bool vetoed(std::string_view text, bool lowerCaseASCII) {
    return holdsAny<contextWords>(text, lowerCaseASCII) &&
           !holdsAny<strongKeywords>(text, lowerCaseASCII);
}

void appendUTF8(std::string& out, const char16_t* units, TextRange r) {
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

// The text as UTF-16, exactly as ICU's UTF-8 conversion gives it (U+FFFD for each maximal
// invalid sequence). Returns whether every byte was ASCII.
bool toUTF16(std::string_view text, std::u16string& out) {
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    out.resize(text.size()); // UTF-16 never needs more units than UTF-8 needs bytes
    if (ascii) {
        std::transform(text.begin(), text.end(), out.begin(),
                       [](char c) { return static_cast<char16_t>(c); });
        return true;
    }
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, text.data(),
                         static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) {
        fatal("cannot convert text to UTF-16", status);
    }
    out.resize(static_cast<size_t>(length));
    return false;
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
    const bool ascii = toUTF16(text, s.units);
    const Text t(s.units.data(), static_cast<int32_t>(s.units.size()), characters());
    const int32_t n = t.length();

    // Every code is a run of four or more decimal digits; and the patterns' case-insensitive
    // matching is character by character unless a character folds to several.
    bool digitRun = false;
    bool expands = false;
    int32_t digits = 0;
    for (int32_t i = 0; i < n;) {
        const UChar32 c = nextChar(t.units(), i, n);
        const uint8_t f = t.flagsOf(c);
        digits = (f & kDigit) != 0 ? digits + 1 : 0;
        digitRun = digitRun || digits >= kMinCodeDigits;
        expands = expands || (f & kFoldExpands) != 0;
    }
    if (!digitRun) {
        return {FastPath::NoDigitRun, std::nullopt};
    }
    if (expands) {
        return {FastPath::Declined, std::nullopt};
    }
    const FastPath path = ascii ? FastPath::ASCII : FastPath::NonASCII;
    const bool isVetoed =
        ascii ? vetoed(text, true)
              : vetoed(lowerCasedNFC(text, icu::UnicodeString(false, t.units(), n), s.lowerCased),
                       false);
    if (isVetoed) {
        return {path, std::nullopt};
    }
    const auto code = [&](TextRange r) {
        std::string out;
        appendUTF8(out, t.units(), r);
        return FastAnswer{path, std::move(out)};
    };

    // \bG-(\d{4,8})\b, its first match only. Inside a run of digits there is no word boundary,
    // so a match takes the whole run.
    for (int32_t pos = 0; pos + 1 < n; ++pos) {
        if (t.units()[pos] != u'G' || t.units()[pos + 1] != u'-' || !t.wordBoundary(pos, 0, n)) {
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
        return {path, std::nullopt};
    }

    // \b\d{4,8}\b: whole runs of 4 to 8 digits with a word boundary on either side.
    for (int32_t pos = 0; pos < n;) {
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
    return {path, std::nullopt};
}

} // namespace mirelo::detail
