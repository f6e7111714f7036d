// SPDX-License-Identifier: MIT
// The extractor narrows two pattern searches with cheap case-folded text searches. These tests
// hold the narrowed searches to what the plain ICU searches find, on texts where case folding
// is least obvious.

#include "detection/OTPExtractorDetail.h"
#include "detection/OTPPatterns.h"

#include <gtest/gtest.h>
#include <unicode/regex.h>

#include <memory>
#include <string>
#include <vector>

namespace mirelo::detail {
namespace {

// Builds the pattern as written, case-insensitive, with no narrowing; a bad status fails the test
// but the matcher is still returned.
std::unique_ptr<icu::RegexMatcher> plainMatcher(std::u16string_view pattern) {
    UErrorCode status = U_ZERO_ERROR;
    // The read-only alias borrows the pattern's storage, so the view must outlive the matcher.
    icu::UnicodeString source(false, pattern.data(), static_cast<int32_t>(pattern.size()));
    auto matcher = std::make_unique<icu::RegexMatcher>(source, UREGEX_CASE_INSENSITIVE, status);
    EXPECT_TRUE(U_SUCCESS(status));
    return matcher;
}

// Collects every match in order, left to right; the vector is compared element by element with
// keywordRanges.
std::vector<TextRange> plainKeywordRanges(const icu::UnicodeString& text) {
    auto matcher = plainMatcher(patterns::kKeyword);
    UErrorCode status = U_ZERO_ERROR;
    matcher->reset(text);
    std::vector<TextRange> ranges;
    while (matcher->find(status)) {
        ranges.push_back({matcher->start(status), matcher->end(status)});
    }
    return ranges;
}

// Searches only the up to 25 units before candidateStart. For example, start 40 gives the region
// [15, 40) and start 10 gives [0, 10).
bool plainPrefixRejected(const icu::UnicodeString& text, int32_t candidateStart) {
    auto matcher = plainMatcher(patterns::kCandidatePrefixReject);
    UErrorCode status = U_ZERO_ERROR;
    matcher->reset(text);
    // std::min keeps the region from starting below 0 near the text's start; with ICU's default
    // opaque bounds, \b and $ see only the region.
    matcher->region(candidateStart - std::min(candidateStart, 25), candidateStart, status);
    return matcher->find(status);
}

// The first texts mix keywords with letters that fold unusually; each later one puts a single
// reject word or symbol before 4821.
const char* const kTexts[] = {
    "Your verification code is 482913; verify it. One-time sign in, login, auth, 2FA, MFA",
    "PASSCODE, Pa\u00DFcode, pa\u00DF\u00DFcode, \u1E9Eign in", // sharp s folds to "ss"
    "\u017Fign-in \u017Fign in \u212Aode",                      // long s, Kelvin sign
    "Veri\uFB01cation code: 1234",                              // "fi" ligature
    "\u0130 VER\u0130FY CODE \u0130code",                       // dotted capital I
    "\uFF23\uFF2F\uFF24\uFF25 482913",                          // full-width letters
    "\u9A8C\u8BC1\u7801\u9A8C\u8BC1\u7801 C\u00D3DIGO co\u0301digo \u30B3\u30FC\u30C9x",
    "xcode codex code_ _code 1code code1 \u0301code code\u0301",
    "one time onetime one-time one--time signin sign-in authentication authx",
    // Reject words, each alone in its window.
    "card 4821",
    "CARD: 4821",
    "\u212Aard 4821",
    "Account No. 4821",
    "account # 4821",
    "acc\u00F3unt 4821",
    "ending in 4821",
    "ENDING\u00A0IN 4821",
    "\u017Fhip 4821",
    "zip 4821",
    "Z\u0130P 4821",
    "ORDER#4821",
    "$4821",
    "#4821",
    "amount:4821",
    "appointment 4821",
    "tracking......4821",
    "invoice\U0001F600 4821",
    "phone\u0301 4821",
    "Discard 4821",
};

// The narrowed search must return the same ranges, in the same order, as the plain
// case-insensitive search.
TEST(KeywordSearch, FindsWhatThePlainSearchFinds) {
    for (const char* utf8 : kTexts) {
        SCOPED_TRACE(utf8);
        const auto text = icu::UnicodeString::fromUTF8(utf8);
        EXPECT_EQ(keywordRanges(text), plainKeywordRanges(text));
    }
}

// Tries every candidate start from 0 to the text's length, including offsets inside surrogate
// pairs and inside words.
TEST(KeywordSearch, PrefixRejectAgreesWithThePlainSearchEverywhere) {
    for (const char* utf8 : kTexts) {
        SCOPED_TRACE(utf8);
        const auto text = icu::UnicodeString::fromUTF8(utf8);
        for (int32_t at = 0; at <= text.length(); ++at) {
            EXPECT_EQ(prefixRejected(text, at), plainPrefixRejected(text, at)) << "at " << at;
        }
    }
}

} // namespace
} // namespace mirelo::detail
