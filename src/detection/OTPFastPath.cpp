// SPDX-License-Identifier: MIT

// The code extractor's fast path: the four patterns matched by hand, with exactly the meanings
// ICU's regular-expression engine gives them (its word boundaries, \d, \s, case-insensitive
// literals, the bounds of a region and its `$`), and the character-boundary tests answered from
// grapheme-cluster-break properties instead of a break iterator. An ASCII text is read as it
// stands, one byte a character; any other is converted to UTF-16 as ICU converts it. Everything
// here is checked against the reference path by the tests and the fuzzer.
//
// This file is the driver; the pieces are in fastpath/: UTF16Steps.h (stepping through UTF-16),
// CharacterTable (what the patterns ask of a character), Text.h (word boundaries, literals, digit
// runs), KeywordSearch, PrefixWindow and VetoSearch.

#include "detection/ASCIIBlocks.h"
#include "detection/Fatal.h"
#include "detection/OTPExtractorDetail.h"
#include "detection/fastpath/CharacterTable.h"
#include "detection/fastpath/KeywordSearch.h"
#include "detection/fastpath/PrefixWindow.h"
#include "detection/fastpath/Text.h"
#include "detection/fastpath/UTF16Steps.h"
#include "detection/fastpath/VetoSearch.h"

#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace mirelo::detail {
namespace {

using namespace fast;

constexpr int32_t kMinCodeDigits = 4;
constexpr int32_t kMaxCodeDigits = 8;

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
