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

// A range of a text in UTF-16 code units, end exclusive.
struct TextRange {
    int32_t start;
    int32_t end;
    bool operator==(const TextRange&) const = default;
};

// Every match of the keyword pattern in `text`, left to right and not overlapping: exactly what
// a plain search of the whole text finds, only faster.
std::vector<TextRange> keywordRanges(const icu::UnicodeString& text);

// Whether the prefix-reject pattern finds a match in the up to 25 code units before
// `candidateStart`, searched as if they were the whole text: exactly what the plain search says.
bool prefixRejected(const icu::UnicodeString& text, int32_t candidateStart);

} // namespace mirelo::detail
