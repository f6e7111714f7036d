// SPDX-License-Identifier: MIT
// libFuzzer target for the code extractor: any bytes in, and what callers rely on must hold.

#include "detection/OTPExtractor.h"
#include "detection/OTPExtractorDetail.h"
#include "detection/OTPPatterns.h"

#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void broken(const char* what, std::string_view detail) {
    std::fprintf(stderr, "extractor broke a promise: %s (\"%.*s\")\n", what,
                 static_cast<int>(detail.size()), detail.data());
    std::abort();
}

void checkCode(std::string_view input, std::string_view code) {
    const icu::UnicodeString digits = icu::UnicodeString::fromUTF8(
        icu::StringPiece(code.data(), static_cast<int32_t>(code.size())));
    const int32_t count = digits.countChar32();
    if (count < 4 || count > 8) {
        broken("not 4 to 8 digits", code);
    }
    bool allSame = true;
    for (int32_t i = 0; i < digits.length(); i = digits.moveIndex32(i, 1)) {
        const UChar32 c = digits.char32At(i);
        if (u_charType(c) != U_DECIMAL_DIGIT_NUMBER) {
            broken("not a decimal digit", code);
        }
        allSame = allSame && c == digits.char32At(0);
    }
    if (allSame) {
        broken("one digit repeated", code);
    }
    // Digits are whole UTF-8 sequences and no replacement character is a digit, so the code's
    // bytes stand in the input as they are.
    if (input.find(code) == std::string_view::npos) {
        broken("not in the input", code);
    }
}

icu::RegexMatcher& plainMatcher(std::u16string_view pattern) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString source(false, pattern.data(), static_cast<int32_t>(pattern.size()));
    auto* matcher = new icu::RegexMatcher(source, UREGEX_CASE_INSENSITIVE, status);
    if (U_FAILURE(status)) {
        std::abort();
    }
    return *matcher;
}

// The extractor narrows its keyword and prefix searches; they must find exactly what the plain
// searches over the same text find.
void checkNarrowedSearches(std::string_view input) {
    static icu::RegexMatcher& keyword = plainMatcher(mirelo::patterns::kKeyword);
    static icu::RegexMatcher& prefix = plainMatcher(mirelo::patterns::kCandidatePrefixReject);
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(input.data(), static_cast<int32_t>(input.size())));
    UErrorCode status = U_ZERO_ERROR;

    std::vector<mirelo::detail::TextRange> plain;
    keyword.reset(text);
    while (keyword.find(status)) {
        plain.push_back({keyword.start(status), keyword.end(status)});
    }
    if (mirelo::detail::keywordRanges(text) != plain) {
        broken("keyword ranges differ from the plain search", input);
    }

    prefix.reset(text);
    for (int32_t at = 0; at < text.length(); ++at) {
        if (u_charType(text.char32At(at)) != U_DECIMAL_DIGIT_NUMBER) {
            continue; // candidates begin with a digit
        }
        prefix.region(at - std::min(at, 25), at, status);
        if (mirelo::detail::prefixRejected(text, at) != prefix.find(status)) {
            broken("prefix test differs from the plain search", input);
        }
    }
}

// The fast path must give the reference path's answer wherever it answers at all.
void checkFastPath(std::string_view input, const std::optional<std::string>& reference) {
    const mirelo::detail::FastAnswer fast = mirelo::detail::extractOTPFast(input);
    if (fast.path != mirelo::detail::FastPath::Declined && fast.code != reference) {
        broken("the fast path differs from the reference path", input);
    }
}

// The text as a person would type its code: digits of every script as ASCII digits, full-width
// letters as ASCII, without blanks, hyphens and invisible characters. Worked out here with ICU,
// apart from the recognizer's own reading.
std::string typedForm(std::string_view input) {
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(input.data(), static_cast<int32_t>(input.size())));
    std::string out;
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        UChar32 c = text.char32At(i);
        const auto type = static_cast<UCharCategory>(u_charType(c));
        if (type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_FORMAT_CHAR ||
            type == U_DASH_PUNCTUATION || c == 0x2212 || c == 0x0640 || u_isUWhiteSpace(c)) {
            continue;
        }
        if (type == U_DECIMAL_DIGIT_NUMBER) {
            c = '0' + u_charDigitValue(c);
        } else if (c >= 0xFF21 && c <= 0xFF5A) {
            c -= 0xFEE0; // full-width Latin letters
        }
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    }
    return out;
}

// The wider recognizer: 4 to 10 ASCII capitals and digits, not one character repeated, standing
// in the text as typed; the same answer twice.
void checkWide(std::string_view input) {
    const auto code = mirelo::extractOTPWide(input);
    if (mirelo::extractOTPWide(input) != code) {
        broken("the wide recognizer answered a second call differently", input);
    }
    if (!code) {
        return;
    }
    if (code->size() < 4 || code->size() > 10 ||
        !std::all_of(code->begin(), code->end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }) ||
        code->find_first_not_of(code->front()) == std::string::npos) {
        broken("the wide recognizer returned no code", *code);
    }
    if (typedForm(input).find(*code) == std::string::npos) {
        broken("the wide recognizer's code is not in the text", input);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto code = mirelo::extractOTP(input);
    if (code) {
        checkCode(input, *code);
    }
    if (mirelo::extractOTP(input) != code) {
        broken("a second call disagrees", code.value_or(""));
    }
    const auto reference = mirelo::detail::extractOTPReference(input);
    if (reference != code) {
        broken("extractOTP differs from the reference path", input);
    }
    checkFastPath(input, reference);
    // Most fuzzed inputs hold some byte above 0x7F; the same bytes with the top bit cleared
    // give the ASCII path as much to chew on.
    std::string ascii(input);
    for (char& c : ascii) {
        c = static_cast<char>(c & 0x7F);
    }
    checkFastPath(ascii, mirelo::detail::extractOTPReference(ascii));
    checkNarrowedSearches(input);
    checkWide(input);
    checkWide(ascii);
    return 0;
}
