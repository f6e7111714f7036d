// SPDX-License-Identifier: MIT
#include "detection/OTPExtractor.h"

#include "detection/Fatal.h"
#include "detection/Normalizers.h"
#include "detection/OTPExtractorDetail.h"
#include "detection/OTPPatterns.h"
#include "detection/OTPWords.h"

#include <unicode/brkiter.h>
#include <unicode/casemap.h>
#include <unicode/edits.h>
#include <unicode/locid.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>
#include <unicode/unorm.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <vector>

namespace mirelo {
namespace {

// Every match of the keyword pattern begins with the head of one of its alternatives, compared
// the way the pattern compares letters: after full case folding.
constexpr auto keywordLeads = [] {
    std::array<std::u16string_view, words::keywords.size()> leads{};
    std::transform(words::keywords.begin(), words::keywords.end(), leads.begin(),
                   [](const words::Keyword& k) { return k.head; });
    return leads;
}();

// Every match of the prefix-reject pattern holds one of its words, compared after full case
// folding.
constexpr auto rejectLeads = [] {
    std::array<std::u16string_view, words::prefixRejectWords.size()> leads{};
    std::transform(words::prefixRejectWords.begin(), words::prefixRejectWords.end(), leads.begin(),
                   [](const words::RejectWord& r) { return r.word; });
    return leads;
}();

constexpr int32_t kMinCodeCharacters = 4;
constexpr int32_t kMaxCodeCharacters = 8;
constexpr int32_t kPrefixWindow = 25;    // UTF-16 code units searched before a candidate
constexpr int32_t kKeywordDistance = 60; // most UTF-16 code units between keyword and candidate

using detail::fatal;

icu::UnicodeString alias(std::u16string_view s) {
    return {false, s.data(), static_cast<int32_t>(s.size())};
}

// Compiled on first use and never released: the patterns are shared, immutable process-wide
// constants. A failure here is a programming error, so it stops the process.
const icu::RegexPattern* compile(std::u16string_view source, uint32_t flags, const char* what) {
    UParseError where{};
    UErrorCode status = U_ZERO_ERROR;
    icu::RegexPattern* pattern = icu::RegexPattern::compile(alias(source), flags, where, status);
    if (U_FAILURE(status) || pattern == nullptr) {
        fatal(what, status);
    }
    return pattern;
}

const icu::RegexPattern& keywordRegex() {
    static const icu::RegexPattern* const pattern =
        compile(patterns::kKeyword, UREGEX_CASE_INSENSITIVE,
                "keywordRegex (first pattern) failed to compile");
    return *pattern;
}

const icu::RegexPattern& candidateRegex() {
    static const icu::RegexPattern* const pattern =
        compile(patterns::kCandidate, 0, "candidateRegex (second pattern) failed to compile");
    return *pattern;
}

const icu::RegexPattern& candidatePrefixRejectRegex() {
    static const icu::RegexPattern* const pattern =
        compile(patterns::kCandidatePrefixReject, UREGEX_CASE_INSENSITIVE,
                "candidatePrefixRejectRegex (third pattern) failed to compile");
    return *pattern;
}

const icu::RegexPattern& googleStyleRegex() {
    static const icu::RegexPattern* const pattern =
        compile(patterns::kGoogleStyle, 0, "googleStyleRegex (fourth pattern) failed to compile");
    return *pattern;
}

// Room for case-folded text, reused from call to call. Left uninitialised: folding can need three
// code units for one, but rarely does, and untouched pages cost no memory.
class FoldBuffer {
public:
    char16_t* reserve(size_t units) {
        if (units > capacity_) {
            data_ = std::make_unique_for_overwrite<char16_t[]>(units);
            capacity_ = units;
        }
        return data_.get();
    }
    size_t capacity() const { return capacity_; }
    void release() {
        data_.reset();
        capacity_ = 0;
    }

private:
    std::unique_ptr<char16_t[]> data_;
    size_t capacity_ = 0;
};

// Banner texts are short; a rare huge one must not leave its buffers behind for good.
constexpr size_t kKeptBufferUnits = size_t{64} * 1024;

// Matchers and character iterators are costly to make, so each thread keeps its own and points
// them at each new text. A call never re-enters itself, so this state stays private to the call.
struct Scratch {
    std::unique_ptr<icu::RegexMatcher> keyword;
    std::unique_ptr<icu::RegexMatcher> candidate;
    std::unique_ptr<icu::RegexMatcher> prefixReject;
    std::unique_ptr<icu::RegexMatcher> googleStyle;
    std::unique_ptr<icu::BreakIterator> textCharacters;
    std::unique_ptr<icu::BreakIterator> codeCharacters;
    std::string lowerCased;
    FoldBuffer folded;

    void releaseLargeBuffers() {
        if (lowerCased.capacity() > kKeptBufferUnits) {
            std::string().swap(lowerCased);
        }
        if (folded.capacity() > kKeptBufferUnits) {
            folded.release();
        }
    }
};

Scratch& scratch() {
    thread_local Scratch s;
    return s;
}

icu::RegexMatcher& matcherFor(std::unique_ptr<icu::RegexMatcher>& slot,
                              const icu::RegexPattern& pattern, const icu::UnicodeString& text) {
    if (!slot) {
        UErrorCode status = U_ZERO_ERROR;
        slot.reset(pattern.matcher(status));
        if (U_FAILURE(status) || !slot) {
            fatal("cannot make a regular-expression matcher", status);
        }
    }
    slot->reset(text);
    return *slot;
}

icu::BreakIterator& charactersOf(std::unique_ptr<icu::BreakIterator>& slot,
                                 const icu::UnicodeString& text) {
    if (!slot) {
        UErrorCode status = U_ZERO_ERROR;
        slot.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status) || !slot) {
            fatal("cannot make a character break iterator", status);
        }
    }
    slot->setText(text);
    return *slot;
}

bool containsAny(std::string_view haystack, const auto& needles) {
    return std::any_of(needles.begin(), needles.end(), [&](std::string_view n) {
        return haystack.find(n) != std::string_view::npos;
    });
}

bool isASCII(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The cheap first stage: a message about an order, a payment, an address... is no code message
// unless it also names a code plainly. Plain substring tests, no pattern work.
bool vetoed(std::string_view lower) {
    return containsAny(lower, words::contextWords) && !containsAny(lower, words::strongKeywords);
}

bool sameCharacter(const icu::UnicodeString& a, const icu::UnicodeString& b) {
    if (a == b) {
        return true;
    }
    UErrorCode status = U_ZERO_ERROR;
    const int32_t order = unorm_compare(a.getBuffer(), a.length(), b.getBuffer(), b.length(),
                                        U_COMPARE_CODE_POINT_ORDER, &status);
    return U_SUCCESS(status) && order == 0;
}

// 4 to 8 user-perceived characters, not all the same one.
bool isValidOTPCode(const icu::UnicodeString& code) {
    icu::BreakIterator& characters = charactersOf(scratch().codeCharacters, code);
    int32_t start = characters.first();
    int32_t count = 0;
    bool allSame = true;
    icu::UnicodeString first;
    for (int32_t end = characters.next(); end != icu::BreakIterator::DONE;
         start = end, end = characters.next()) {
        if (++count > kMaxCodeCharacters) {
            return false;
        }
        const icu::UnicodeString character = code.tempSubStringBetween(start, end);
        if (count == 1) {
            first = character;
        } else if (allSame && !sameCharacter(first, character)) {
            allSame = false;
        }
    }
    return count >= kMinCodeCharacters && !allSame;
}

using detail::TextRange;

// A match that starts or ends inside a user-perceived character cannot be taken out of the text
// as a string of whole characters; such matches are passed over.
class CharacterBoundaries {
public:
    explicit CharacterBoundaries(const icu::UnicodeString& text) : text_(text) {}

    bool enclose(TextRange r) {
        if (iterator_ == nullptr) {
            iterator_ = &charactersOf(scratch().textCharacters, text_);
        }
        return iterator_->isBoundary(r.start) && iterator_->isBoundary(r.end);
    }

private:
    const icu::UnicodeString& text_;
    icu::BreakIterator* iterator_ = nullptr;
};

std::string toUTF8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// Whether a keyword match may begin at `i` of the case-folded text.
bool keywordLeadAt(std::u16string_view folded, size_t i) {
    const std::u16string_view rest = folded.substr(i);
    return std::any_of(keywordLeads.begin(), keywordLeads.end(), [&](std::u16string_view lead) {
        return lead.front() == rest.front() && rest.starts_with(lead);
    });
}

} // namespace

namespace detail {

// The nearest keyword on either side is found by a binary search; which keyword is near enough
// does not matter.
bool keywordNear(const std::vector<TextRange>& keywords, TextRange candidate) {
    const auto after = std::partition_point(keywords.begin(), keywords.end(),
                                            [&](TextRange k) { return k.end <= candidate.start; });
    if (after != keywords.begin() && candidate.start - std::prev(after)->end <= kKeywordDistance) {
        return true;
    }
    if (after == keywords.end()) {
        return false;
    }
    if (after->start < candidate.end) {
        return true; // they overlap
    }
    return after->start - candidate.end <= kKeywordDistance;
}

std::string_view lowerCasedNFC(std::string_view utf8, const icu::UnicodeString& text,
                               std::string& out) {
    out.clear();
    if (isASCII(utf8)) {
        // For ASCII the full mapping is A-Z to a-z, and ASCII is always in NFC.
        out.assign(utf8);
        std::transform(out.begin(), out.end(), out.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
        return out;
    }
    icu::UnicodeString lower(text);
    lower.toLower(icu::Locale::getRoot());
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = normalizers().nfc;
    if (!nfc->isNormalized(lower, status)) {
        lower = nfc->normalize(lower, status);
    }
    if (U_FAILURE(status)) {
        fatal("cannot normalise text", status);
    }
    lower.toUTF8String(out);
    return out;
}

// Trying the pattern at every position of the text is by far the dearest step. A match can only
// begin where the case-folded text holds one of the keyword leads, so the folded text is
// searched for them first (cheap), and the pattern is tried only at those places, with the rest
// of the text visible to its word boundaries. The pattern still decides every match.
std::vector<TextRange> keywordRanges(const icu::UnicodeString& text) {
    Scratch& s = scratch();
    UErrorCode status = U_ZERO_ERROR;
    std::vector<TextRange> ranges;
    icu::RegexMatcher& keyword = matcherFor(s.keyword, keywordRegex(), text);
    if (static_cast<size_t>(text.length()) > INT32_MAX / 3) {
        // Too long for a folded copy with 32-bit indices: try every position (still linear).
        while (keyword.find(status) && U_SUCCESS(status)) {
            ranges.push_back({keyword.start(status), keyword.end(status)});
        }
        return ranges;
    }
    // Full case folding turns one code unit into at most three.
    const size_t room = static_cast<size_t>(text.length()) * 3 + 1;
    char16_t* buffer = s.folded.reserve(room);
    icu::Edits edits;
    const int32_t foldedLength =
        icu::CaseMap::fold(U_FOLD_CASE_DEFAULT, text.getBuffer(), text.length(), buffer,
                           static_cast<int32_t>(room), &edits, status);
    if (U_FAILURE(status)) {
        fatal("cannot case-fold text", status);
    }
    const std::u16string_view folded(buffer, static_cast<size_t>(foldedLength));

    keyword.useTransparentBounds(true);
    icu::Edits::Iterator toSource = edits.getFineIterator();
    int32_t searchFrom = 0; // matches do not overlap
    int32_t lastTried = -1;
    for (size_t i = 0; i < folded.size(); ++i) {
        if (!keywordLeadAt(folded, i)) {
            continue;
        }
        const int32_t at =
            toSource.sourceIndexFromDestinationIndex(static_cast<int32_t>(i), status);
        if (U_FAILURE(status)) {
            fatal("cannot map folded text back", status);
        }
        if (at < searchFrom || at == lastTried) {
            continue;
        }
        lastTried = at;
        keyword.region(at, text.length(), status);
        if (keyword.lookingAt(status) && U_SUCCESS(status)) {
            ranges.push_back({keyword.start(status), keyword.end(status)});
            searchFrom = ranges.back().end;
        }
        if (U_FAILURE(status)) {
            fatal("keyword search failed", status);
        }
    }
    return ranges;
}

// A reject word ("order", "card", "$"...) right before the digits makes them a number of some
// other kind. The window is searched as if it were the whole text. The pattern is dear to try
// at every position of the window, and almost every window holds none of the reject leads, so
// it runs only on those that do.
bool prefixRejected(const icu::UnicodeString& text, int32_t candidateStart) {
    const int32_t window = std::min(candidateStart, kPrefixWindow);
    const int32_t windowStart = candidateStart - window;
    Scratch& s = scratch();
    UErrorCode status = U_ZERO_ERROR;
    const size_t room = static_cast<size_t>(window) * 3 + 1;
    char16_t* buffer = s.folded.reserve(room);
    const int32_t foldedLength =
        icu::CaseMap::fold(U_FOLD_CASE_DEFAULT, text.getBuffer() + windowStart, window, buffer,
                           static_cast<int32_t>(room), nullptr, status);
    if (U_FAILURE(status)) {
        fatal("cannot case-fold text", status);
    }
    const std::u16string_view folded(buffer, static_cast<size_t>(foldedLength));
    if (std::none_of(rejectLeads.begin(), rejectLeads.end(), [&](std::u16string_view lead) {
            return folded.find(lead) != std::u16string_view::npos;
        })) {
        return false;
    }
    icu::RegexMatcher& prefix = matcherFor(s.prefixReject, candidatePrefixRejectRegex(), text);
    prefix.region(windowStart, candidateStart, status);
    const bool rejected = prefix.find(status);
    if (U_FAILURE(status)) {
        fatal("prefix search failed", status);
    }
    return rejected;
}

std::optional<std::string> extractOTPReference(std::string_view text) {
    // UTF-16 never needs more code units than UTF-8 needs bytes, so this bound keeps every
    // position within ICU's 32-bit indices.
    if (text.empty() || text.size() > static_cast<std::size_t>(INT32_MAX)) {
        return std::nullopt;
    }
    const icu::UnicodeString t = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    Scratch& s = scratch();
    struct Release {
        Scratch& scratch;
        ~Release() { scratch.releaseLargeBuffers(); }
    } release{s};
    if (t.isBogus() || vetoed(detail::lowerCasedNFC(text, t, s.lowerCased))) {
        return std::nullopt;
    }

    CharacterBoundaries boundaries(t);
    UErrorCode status = U_ZERO_ERROR;

    // "G-123456": accepted without a keyword; only the first such form is looked at.
    icu::RegexMatcher& google = matcherFor(s.googleStyle, googleStyleRegex(), t);
    if (google.find(status) && U_SUCCESS(status)) {
        const TextRange code{google.start(1, status), google.end(1, status)};
        if (U_SUCCESS(status) && boundaries.enclose(code)) {
            const icu::UnicodeString digits = t.tempSubStringBetween(code.start, code.end);
            if (isValidOTPCode(digits)) {
                return toUTF8(digits);
            }
        }
    }
    status = U_ZERO_ERROR;

    const std::vector<TextRange> keywords = detail::keywordRanges(t);
    if (keywords.empty()) {
        return std::nullopt;
    }

    // A candidate is taken when it passes every test, so the cheapest tests come first.
    icu::RegexMatcher& candidate = matcherFor(s.candidate, candidateRegex(), t);
    while (candidate.find(status) && U_SUCCESS(status)) {
        const TextRange range{candidate.start(status), candidate.end(status)};
        if (U_FAILURE(status) || !keywordNear(keywords, range) || !boundaries.enclose(range)) {
            status = U_ZERO_ERROR;
            continue;
        }
        const icu::UnicodeString code = t.tempSubStringBetween(range.start, range.end);
        if (isValidOTPCode(code) && !detail::prefixRejected(t, range.start)) {
            return toUTF8(code);
        }
    }
    return std::nullopt;
}

} // namespace detail

std::optional<std::string> extractOTP(std::string_view text) {
    detail::FastAnswer fast = detail::extractOTPFast(text);
    if (fast.path != detail::FastPath::Declined) {
        return std::move(fast.code);
    }
    return detail::extractOTPReference(text);
}

} // namespace mirelo
