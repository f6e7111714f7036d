// SPDX-License-Identifier: MIT
#pragma once

// Pieces of the code extractor that its tests and its fuzzer check on their own.

#include <unicode/unistr.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirelo::detail {

// What extractOTP returns, worked out the plain way: the text converted to UTF-16 and every
// decision left to ICU's patterns, case mapping and character boundaries. The faster paths of
// extractOTP must agree with it on every input.
std::optional<std::string> extractOTPReference(std::string_view text);

// Which way the fast extractor took. It declines texts holding a character whose full case
// folding is several characters (ß, ﬁ, İ...): there ICU's case-insensitive matching is not a
// matter of single characters, and the reference path decides.
enum class FastPath { NoDigitRun, ASCII, NonASCII, Declined };

struct FastAnswer {
    FastPath path;
    std::optional<std::string> code; // meaningful unless the path is Declined
};

// extractOTP without ICU's patterns and break iterators: the patterns matched by hand, one
// character at a time, with ICU's character properties. Agrees with extractOTPReference
// wherever it does not decline.
FastAnswer extractOTPFast(std::string_view text);

// The text under the full Unicode lower-case mapping of the root locale, in NFC (the word lists
// are in NFC, so canonically equivalent spellings match them), as UTF-8 in `out`. `utf8` and
// `text` are the same text.
std::string_view lowerCasedNFC(std::string_view utf8, const icu::UnicodeString& text,
                               std::string& out);

// A range of a text in UTF-16 code units, end exclusive.
struct TextRange {
    int32_t start;
    int32_t end;
    bool operator==(const TextRange&) const = default;
};

// Every match of the keyword pattern in `text`, left to right and not overlapping: exactly what
// a plain search of the whole text finds, only faster.
std::vector<TextRange> keywordRanges(const icu::UnicodeString& text);

// Whether a keyword range, of sorted ranges that do not overlap, overlaps `candidate` or is at
// most 60 code units before or after it.
bool keywordNear(const std::vector<TextRange>& keywords, TextRange candidate);

// Whether the prefix-reject pattern finds a match in the up to 25 code units before
// `candidateStart`, searched as if they were the whole text: exactly what the plain search says.
bool prefixRejected(const icu::UnicodeString& text, int32_t candidateStart);

} // namespace mirelo::detail
