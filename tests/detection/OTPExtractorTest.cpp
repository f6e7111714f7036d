// SPDX-License-Identifier: MIT
#include "detection/OTPExtractor.h"
#include "detection/OTPPatterns.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace mirelo {
namespace {

// A want of std::nullopt means no code must be found.
struct Case {
    const char* name;
    std::string text;
    std::optional<std::string> want;
};

// Returns s concatenated times times; zero or fewer gives an empty string.
std::string repeat(std::string_view s, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += s;
    }
    return out;
}

// Compares the public result with want for each case, tracing the name and printing the text on
// failure.
void expectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(extractOTP(c.text), c.want) << "text: " << c.text;
    }
}

// Pins the pattern lengths in UTF-16 units, so any edit to a pattern string fails here until the
// counts are updated.
TEST(OTPExtractor, PatternsAreExactlyAsWritten) {
    EXPECT_EQ(patterns::kKeyword.size(), 119U);
    EXPECT_EQ(patterns::kCandidate.size(), 11U);
    EXPECT_EQ(patterns::kCandidatePrefixReject.size(), 155U);
    EXPECT_EQ(patterns::kGoogleStyle.size(), 15U);
    // The accented letter of "código" is the precomposed U+00F3, the last word katakana.
    EXPECT_NE(patterns::kKeyword.find(u"c\u00F3digo|"), std::u16string_view::npos);
    EXPECT_TRUE(patterns::kKeyword.ends_with(u"|\u30B3\u30FC\u30C9"));
    // The reject pattern ends with a run of up to five other characters anchored at the window's
    // end.
    EXPECT_TRUE(patterns::kCandidatePrefixReject.ends_with(u"[\\$#])[^A-Za-z0-9]{0,5}$"));
}

// Keywords before and after the digits, veto words with weak and strong keywords, keywords in
// capitals, accented or in CJK scripts, and texts with no word boundary before the keyword or the
// digits.
TEST(OTPExtractor, KeywordsAndVeto) {
    expectCases({
        {"empty text", "", std::nullopt},
        {"keyword before", "Your verification code is 482913", "482913"},
        {"keyword after", "482913 is your verification code", "482913"},
        {"no keyword", "Meet me at 1530 by the station", std::nullopt},
        {"order vetoes", "Your order 482913 has shipped", std::nullopt},
        {"weak keyword does not lift the veto", "Your appointment code is 4829", std::nullopt},
        {"context word inside a longer word", "Your iPhone sign-in code is 482913", std::nullopt},
        {"strong keyword lifts the veto", "Your OTP for payment is 482913", "482913"},
        {"strong keyword, rejected prefix, second run",
         "Order #482913: your verification code is 739204", "739204"},
        {"upper case keyword", "YOUR VERIFICATION CODE IS 482913", "482913"},
        {"upper case context word", "YOUR ORDER 482913 HAS SHIPPED", std::nullopt},
        {"upper case accented keyword", "C\u00D3DIGO: 482913", "482913"},
        {"spanish", "Tu c\u00F3digo de verificaci\u00F3n es 482913", "482913"},
        {"japanese keyword inside a word", "\u8A8D\u8A3C\u30B3\u30FC\u30C9\uFF1A482913", "482913"},
        {"german compound has no word boundary", "Ihr Best\u00E4tigungscode: 482913", std::nullopt},
        {"log in is not login", "Use 482913 to log in", std::nullopt},
        {"first of two candidates near a keyword", "Use 4821 or 7392 to sign in", "4821"},
        {"chinese keyword and full-width colon", "\u9A8C\u8BC1\u7801\uFF1A482913", "482913"},
        {"ideograph before the digits is a word character", "\u9A8C\u8BC1\u7801\u662F482913",
         std::nullopt},
        // An accented r is another letter: the text holds no "order".
        {"canonical composition before the substring test",
         "Orde\u0072\u0301 shipped. Your code is 482913", "482913"},
    });
}

// The "G-" form needs a capital G and no keyword, and wins over an earlier candidate. Only the
// first such form is tried specially; a later one counts only as an ordinary candidate near a
// keyword.
TEST(OTPExtractor, GoogleStyle) {
    expectCases({
        {"capital G needs no keyword", "G-482913", "482913"},
        {"small g is no special form", "g-482913", std::nullopt},
        {"special form wins over an earlier candidate", "code 739204 G-482913", "482913"},
        {"repeated digits refused, later candidate found", "G-111111 code 482913", "482913"},
        {"vetoed by a context word", "Your order G-482913", std::nullopt},
        {"only the first special form is looked at", "G-1111 G-482913", std::nullopt},
        {"second special form found as an ordinary candidate", "G-1111 G-482913 is your code",
         "482913"},
    });
}

// A candidate is four to eight digits with word boundaries around it; an all-equal run is refused,
// and digits of other scripts are returned unchanged.
TEST(OTPExtractor, CandidateShape) {
    expectCases({
        {"four equal digits", "Code: 1111", std::nullopt},
        {"six equal digits", "Code: 111111", std::nullopt},
        {"ascending digits", "Code: 1234", "1234"},
        {"repeated pair", "Code: 1212", "1212"},
        {"eight digits", "Code: 48291375", "48291375"},
        {"ten digits hold no candidate", "Code: 4829137560", std::nullopt},
        {"three digits", "Code: 482", std::nullopt},
        {"joined to letters", "Code ABC482913", std::nullopt},
        {"joined to an underscore", "code_482913", std::nullopt},
        {"after a colon", "code:482913", "482913"},
        {"after a hyphen", "code-482913", "482913"},
        {"arabic-indic digits kept as they are",
         "Your code is \u0664\u0668\u0662\u0669\u0661\u0663",
         "\u0664\u0668\u0662\u0669\u0661\u0663"},
        {"full-width digits kept as they are", "Code \uFF14\uFF18\uFF12\uFF19",
         "\uFF14\uFF18\uFF12\uFF19"},
        // No word boundary stands before a combining mark, so the run has no end.
        {"combining mark after the digits", "Your code is 482913\u0301", std::nullopt},
        // The Arabic number sign joins the digit after it into one character: the match would
        // begin inside a character, so it is passed over and the next candidate taken.
        {"match beginning inside a character", "Your code is \u0600482913", std::nullopt},
        {"next candidate after one inside a character", "Your code is \u0600482913 or 739204",
         "739204"},
        {"invalid UTF-8 around the code", "\xff\xfeYour code is 482913 \xc3", "482913"},
        {"NUL bytes are ordinary characters", std::string("code\0 482913", 12), "482913"},
    });
}

// Reject words block only when they stand as whole words with at most five other characters
// between them and the digits; a refused candidate lets the next one be taken.
TEST(OTPExtractor, PrefixReject) {
    expectCases({
        {"card ending in", "Card ending in 4821. Your code is 7392", "7392"},
        {"dollar sign", "Amount: $4821. Code 7392", "7392"},
        {"card right before", "Card 4821 is your code", std::nullopt},
        {"letters between card and digits", "Card no. 4821 is your code", "4821"},
        {"account number", "Account number: 4821 is your code", std::nullopt},
        {"reject word followed by six other characters", "Card ...... 4821 is your code", "4821"},
        {"reject word followed by five other characters", "Card ... 4821 is your code",
         std::nullopt},
        {"reject word inside a longer word", "Discard 4821, your code", "4821"},
        {"candidate at the start has an empty window", "4821 is your card code", "4821"},
        // \s is ICU's white space, which has vertical tab and NEL.
        {"vertical tab is white space", "Code: ending\vin 4821", std::nullopt},
        {"NEL is white space", "Code: ending\u0085in 4821", std::nullopt},
    });
}

// The x sits just outside the 25-unit window, so it cannot break the word boundary before
// "ending".
TEST(OTPExtractor, PrefixWindowIsTwentyFiveUnitsSearchedAlone) {
    // "ending", blanks, "in " is exactly 25 units with 16 blanks: the window then begins at the
    // "e", and the "x" before it is outside the searched text, so \b holds there.
    const std::string inside = "Code: xending" + std::string(16, ' ') + "in 4821";
    // One more blank pushes the "e" of "ending" out of the window, so no whole reject phrase is
    // left in it.
    const std::string outside = "Code: xending" + std::string(17, ' ') + "in 4821";
    expectCases({
        {"reject word exactly fills the window", inside, std::nullopt},
        {"reject word begins one unit before the window", outside, "4821"},
    });
}

// Distances between keyword and digits are measured in UTF-16 units, with 60 the furthest allowed
// on either side.
TEST(OTPExtractor, KeywordDistanceCountsUTF16Units) {
    const std::string emoji = "\U0001F600"; // two UTF-16 code units
    expectCases({
        {"60 units before", "code" + std::string(60, ' ') + "482913", "482913"},
        {"61 units before", "code" + std::string(61, ' ') + "482913", std::nullopt},
        {"60 units after", "482913" + std::string(60, ' ') + "code", "482913"},
        {"61 units after", "482913" + std::string(61, ' ') + "code", std::nullopt},
        {"surrogate pairs, 60 units", "code " + repeat(emoji, 29) + " 482913", "482913"},
        {"surrogate pairs, 62 units", "code " + repeat(emoji, 30) + " 482913", std::nullopt},
        {"nearest keyword of many",
         repeat("code ", 20) + std::string(100, '.') + " 482913 " + std::string(58, '.') + " code",
         "482913"},
    });
}

// Each case would be slow if work grew with the product of keyword and candidate counts, or with
// the length of a run.
TEST(OTPExtractor, LargeTextsStayLinear) {
    // Many keywords far from many rejected candidates: each candidate must not be compared with
    // every keyword, or this takes minutes.
    const std::string keywordsThenCards = repeat("code ", 40000) + std::string(100, '.') +
                                          repeat(" $4821", 40000) + " last 7392 code";
    EXPECT_EQ(extractOTP(keywordsThenCards), "7392");

    // The "12" runs are too short to be candidates, so only the final code is found.
    const std::string longBody = repeat("Lorem ipsum dolor sit amet 12 ", 30000) + "code 482913";
    EXPECT_EQ(extractOTP(longBody), "482913");

    // A long run of combining marks before the keyword.
    EXPECT_EQ(extractOTP(repeat("\u0301", 100000) + "code 482913"), "482913");
    // One run of 200000 digits holds no candidate and must be passed in one step.
    EXPECT_EQ(extractOTP(repeat("9", 200000) + " code"), std::nullopt);
}

// Repeated calls must give the same answer, so any state kept between calls cannot change a
// result.
TEST(OTPExtractor, SameTextSameResult) {
    const std::string text = "Order #482913: your verification code is 739204";
    const auto first = extractOTP(text);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(extractOTP(text), first);
    }
}

} // namespace
} // namespace mirelo
