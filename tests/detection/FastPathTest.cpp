// SPDX-License-Identifier: MIT

// The extractor's fast path matches the patterns by hand. Wherever it answers, it must give
// exactly what the ICU path gives; these texts sit on the edges where the two could part.

#include "detection/OTPExtractor.h"
#include "detection/OTPExtractorDetail.h"
#include "detection/OTPWords.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mirelo::detail {
namespace {

// One named text; the name goes to SCOPED_TRACE, so a failure shows which case broke.
struct Case {
    const char* name;
    std::string text;
};

// Each ASCII blank is one byte in UTF-8 and one unit in UTF-16, so n blanks move a word exactly n
// units in either encoding.
std::string spaces(int n) {
    return std::string(static_cast<size_t>(n), ' ');
}

// Holds each text to extractOTPReference twice: the fast path's own code is compared only when it
// answered, and extractOTP is always compared, whichever path it takes for that text.
void expectSameAsReference(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reference = extractOTPReference(c.text);
        const FastAnswer fast = extractOTPFast(c.text);
        // A declined answer carries no code to compare, so only FastPath::ASCII, NonASCII and
        // NoDigitRun answers are checked here.
        if (fast.path != FastPath::Declined) {
            EXPECT_EQ(fast.code, reference) << "text: " << c.text;
        }
        // Checked even when the fast path declined, so whatever extractOTP falls back to must
        // still match the reference.
        EXPECT_EQ(extractOTP(c.text), reference) << "text: " << c.text;
    }
}

// Letters whose case folding is not a one-to-one lowercase (sharp s, long s, Kelvin sign, dotted
// and dotless I, ligatures), and keywords written with accents, decomposed marks or CJK
// characters.
TEST(FastPath, CaseFoldingBeyondASCII) {
    expectSameAsReference({
        {"sharp s folds to ss", "Pa\u00DFcode 482913"},
        {"capital sharp s", "PA\u1E9ECODE 482913"},
        {"long s folds to s", "\u017Fign in with 482913"},
        {"long s in a reject word", "Your code: zip \u017F 4821"},
        {"Kelvin sign in a reject word", "OTP trac\u212Aing 4821"},
        {"Kelvin sign next to the digits", "code \u212A4821"},
        {"dotted capital I", "S\u0130GN IN 482913"},
        {"dotted capital I before in", "code: ending \u0130n 4821"},
        {"dotless i", "s\u0131gn in 482913"},
        {"fi ligature in verification", "veri\uFB01cation 482913"},
        {"capital accented keyword", "C\u00D3DIGO 482913"},
        {"decomposed accent is another spelling", "co\u0301digo 482913"},
        {"keyword inside a word", "Tuc\u00F3digo: 482913"},
        {"katakana keyword", "\u8A8D\u8A3C\u30B3\u30FC\u30C9 482913"},
        {"chinese keyword", "\u9A8C\u8BC1\u7801 482913"},
        {"greek final sigma before the veto", "\u039F\u03A3 order 482913 OTP"},
        {"kelvin sign in a context word", "Trac\u212Aing 482913 code"},
    });
}

// Decimal digits outside ASCII, including ones stored as surrogate pairs in UTF-16, and runs that
// mix scripts or repeat one digit across scripts.
TEST(FastPath, DigitsOfEveryScript) {
    expectSameAsReference({
        {"full-width digits", "Code \uFF14\uFF18\uFF12\uFF19"},
        {"arabic-indic digits", "Your code is \u0664\u0668\u0662\u0669\u0661\u0663"},
        {"devanagari digits", "OTP \u096A\u096E\u0968\u096F"},
        {"mathematical digits outside the BMP", "code \U0001D7CF\U0001D7D0\U0001D7D1\U0001D7D2"},
        {"digits of two scripts in one run", "code 48\u0662\u0669"},
        {"three digits and a full-width one", "code 482\uFF19"},
        {"one digit repeated across scripts", "code 4\u0664\u0664\u0664"},
        {"no run of four", "code 48-29-13"},
    });
}

// Each text puts something at the edge of the keyword or the digit run that could move a word
// boundary: combining marks, format characters, emoji parts, prepended marks, ideographs, invalid
// UTF-8 bytes, a lone surrogate and a NUL.
TEST(FastPath, MarksFormatCharactersAndBoundaries) {
    expectSameAsReference({
        {"combining mark after the digits", "code 482913\u0301"},
        {"combining mark after the keyword", "code\u0301 482913"},
        {"combining mark before the digits", "code \u0301482913"},
        {"zero-width space between keyword and digits", "code\u200B482913"},
        {"zero-width space before the digits", "code \u200B482913"},
        {"zero-width joiner after the digits", "code 482913\u200D"},
        {"zero-width non-joiner after the digits", "code 482913\u200C"},
        {"soft hyphen after the keyword", "code\u00AD 482913"},
        {"spacing mark after the digits", "code 482913\u0903"},
        {"emoji modifier after the digits", "code 482913\U0001F3FB"},
        {"variation selector after the digits", "code 482913\uFE0F"},
        {"prepended mark before the digits", "code \u0600482913"},
        {"prepended mark before G-", "\u0600G-482913"},
        {"emoji before the keyword", "\U0001F600code 482913"},
        {"ideograph before the digits", "\u9A8C\u8BC1\u7801\u662F482913"},
        {"invalid UTF-8 around the digits", "code \xff"
                                            "482913\xc3"},
        {"lone surrogate encoded in UTF-8", "code \xed\xa0\x80"
                                            "482913"},
        {"NUL before the digits", std::string("code \0"
                                              "482913",
                                              12)},
    });
}

// White space beyond ASCII inside two-word reject phrases, and line ends after blanks, where the
// count of other characters before the digits sits at the reject pattern's limit.
TEST(FastPath, WhiteSpaceAndLineEnds) {
    expectSameAsReference({
        {"NEL in ending in", "Code: ending\u0085in 4821"},
        {"vertical tab in ending in", "Code: ending\vin 4821"},
        {"line separator in ending in", "Code: ending\u2028in 4821"},
        {"no-break space in account number", "Code: account\u00A0number 4821"},
        {"ideographic space in account #", "Code: account\u3000# 4821"},
        {"CRLF after five spaces", "Card" + spaces(5) + "\r\n4821 is your code"},
        {"CRLF after six spaces", "Card" + spaces(6) + "\r\n4821 is your code"},
        {"LF after five spaces", "Card" + spaces(5) + "\n4821 is your code"},
        {"CR after five spaces", "Card" + spaces(5) + "\r4821 is your code"},
        {"line separator after five spaces", "Card" + spaces(5) + "\u20284821 is your code"},
        {"NEL after five spaces", "Card" + spaces(5) + "\u00854821 is your code"},
        {"two CRLF", "Card\r\n\r\n4821 is your code"},
        {"LF CR", "Card   \n\r4821 is your code"},
        {"keyword split by CRLF", "sign\r\nin 482913"},
    });
}

// Joined, hyphenated and spaced forms of each keyword, the keyword with letters, digits or an
// underscore added, a keyword after the digits, and a text with no digits at all.
TEST(FastPath, KeywordsAtTheirEdges) {
    expectSameAsReference({
        {"one-time", "one-time 4821"},
        {"one time", "ONE TIME 4821"},
        {"onetime", "onetime 4821"},
        {"one--time", "one--time 4821"},
        {"one-timer", "one-timer 4821"},
        {"sign-in", "Sign-In 4821"},
        {"signin", "signin 4821"},
        {"signing", "signing 4821"},
        {"authentication", "authentication 4821"},
        {"authenticationx", "authenticationx 4821"},
        {"auth", "auth: 4821"},
        {"authx", "authx 4821"},
        {"2FA", "2FA 4821"},
        {"12fa", "12fa 4821"},
        {"verify", "verify 4821"},
        {"verifying", "verifying 4821"},
        {"verification", "VERIFICATION: 4821"},
        {"login", "login4821"},
        {"log in", "log in 4821"},
        {"code_", "code_ 4821"},
        {"_code", "_code 4821"},
        {"otp inside a word", "hotpot 4821"},
        {"mfa", "MFA-4821"},
        {"passcode", "passcode=4821"},
        {"keyword after the digits", "4821 is the code"},
        {"keyword overlapping nothing", "code"},
    });
}

// Limits are counted in UTF-16 units, which differ from UTF-8 bytes as soon as a character is not
// ASCII.
TEST(FastPath, DistanceAndWindowLimits) {
    const std::string e = "\u00E9";         // one UTF-16 unit, two UTF-8 bytes
    const std::string emoji = "\U0001F600"; // two UTF-16 units
    // After substr(2) drops one é, "code " + 59 é + " " puts 61 units, but 120 bytes of é, between
    // the keyword and the digits.
    std::string accented60;
    for (int i = 0; i < 60; ++i) {
        accented60 += e;
    }
    // The emoji case puts 58 + 2 + 1 = 61 units after "code". In the surrogate cases the digits
    // start at unit 31 or 30, so the 25-unit window starts at unit 6, the second half of the
    // emoji, or at unit 5, its first half.
    expectSameAsReference({
        {"60 units before", "code" + spaces(60) + "482913"},
        {"61 units before", "code" + spaces(61) + "482913"},
        {"60 units after", "482913" + spaces(60) + "code"},
        {"61 units after", "482913" + spaces(61) + "code"},
        {"accented letters between", "code " + accented60.substr(2) + " 482913"},
        {"emoji counted as two units", "code" + spaces(58) + emoji + " 482913"},
        {"reject word fills the window", "Code: xending" + spaces(16) + "in 4821"},
        {"reject word one unit outside", "Code: xending" + spaces(17) + "in 4821"},
        {"window begins inside a surrogate pair", "code " + emoji + spaces(24) + "4821"},
        {"window begins after a pair", "code " + emoji + spaces(23) + "4821"},
        {"reject word and five other characters", "Card ... 4821 is your code"},
        {"reject word and six other characters", "Card ...... 4821 is your code"},
        {"accented characters are not letters here", "Card \u00E9\u00E9 4821 is your code"},
        {"candidate at the start", "4821 is your card code"},
        {"dollar sign", "Amount: $4821. Code 7392"},
        {"hash after account", "account # 4821 code"},
        {"account no.", "account no. 4821 code"},
        {"account no", "account no 4821 code"},
        {"account nos", "account nos 4821 code"},
        {"account number", "Account Number: 4821 code"},
        {"accountant", "accountant 4821 code"},
        {"zip", "zip 4821 code"},
        {"zipper", "zipper 4821 code"},
        {"ending in", "ending in 4821 code"},
        {"endingin", "endingin 4821 code"},
        {"discard", "discard 4821 code"},
    });
}

// The "G-" form with and without a keyword, next to letters, too long, repeated or followed by a
// mark, and the veto words with the keywords that do or do not lift them.
TEST(FastPath, GoogleStyleAndVeto) {
    expectSameAsReference({
        {"G- alone", "G-482913"},
        {"G- joined to a letter", "xG-482913"},
        {"G- too long", "G-4829130000 code 739204"},
        {"G- repeated, then a candidate", "G-111111 code 482913"},
        {"G- with a mark after", "G-482913\u0301 code 739204"},
        {"two G- forms", "G-1111 G-482913"},
        {"small g", "g-482913"},
        {"G- vetoed", "Your order G-482913"},
        {"veto lifted", "Order #482913: your verification code is 739204"},
        {"veto in capitals", "YOUR ORDER 482913 CODE"},
        {"veto with an accented context", "Your \u00F3rder code 482913"},
        {"veto word after canonical composition", "Orde\u0072\u0301 shipped. code 482913"},
        {"strong keyword in chinese", "order \u9A8C\u8BC1\u7801 482913"},
        {"iphone", "Your iPhone sign-in code is 482913"},
        {"strong keyword undone by composition", "otp\u0301 482913 code, order"},
        {"strong keyword kept beside a mark", "otp \u0301 482913 code, order"},
    });
}

// An ASCII text is read sixteen bytes at a time: words, keywords and codes across the seams.
TEST(FastPath, WordsAcrossBlockSeams) {
    // All texts are built before any Case, because each Case keeps a c_str pointer into this
    // vector; growing it later would leave those pointers dangling.
    std::vector<std::string> texts;
    // Pads from 0 to 20 span more than one 16-byte block, so each word in the templates starts at
    // every offset within a block, and some cross a seam.
    for (int pad = 0; pad <= 20; ++pad) {
        const std::string x(static_cast<size_t>(pad), 'x');
        for (const std::string& text :
             {x + " order 482913 code", spaces(pad) + "Your code 482913", x + "code 482913",
              spaces(pad) + "ORDER code 482913 OTP", spaces(pad) + "482913 is your OTP",
              "Code " + spaces(pad) + "482913 tracking", x + "ordercode 482913",
              spaces(pad) + "sign-in 482913 verification code order", x + " login"}) {
            texts.push_back(text);
        }
    }
    std::vector<Case> cases;
    cases.reserve(texts.size());
    for (const std::string& text : texts) {
        // The text doubles as the case name; the pointer stays valid until texts is destroyed at
        // the end of the test.
        cases.push_back({text.c_str(), text});
    }
    expectSameAsReference(cases);
}

// The UnicodeString aliases the UTF-16 view read-only, without copying, only for the conversion to
// UTF-8.
std::string utf8(std::u16string_view s) {
    std::string out;
    icu::UnicodeString(false, s.data(), static_cast<int32_t>(s.size())).toUTF8String(out);
    return out;
}

// Upper-cases with the root locale, so no language-specific rules apply; the result can be longer
// than the input (ß becomes SS).
std::string upperCased(const std::string& s) {
    std::string out;
    icu::UnicodeString::fromUTF8(s).toUpper(icu::Locale::getRoot()).toUTF8String(out);
    return out;
}

// The ways a listed keyword is written in a text, and a few near misses.
std::vector<std::string> spellings(const words::Keyword& k) {
    // The first spelling is the full word, with a hyphen, or with head and tail joined; the test
    // relies on it being a real keyword.
    const std::string head = utf8(k.head);
    const std::string tail = utf8(k.tail);
    switch (k.join) {
    case words::Join::None:
        break;
    case words::Join::HyphenOrSpace:
        // The last two are near misses: a doubled hyphen, and the head with a hyphen but no tail.
        return {head + "-" + tail, head + " " + tail, head + tail, head + "--" + tail, head + "-"};
    case words::Join::OptionalTail:
        // The head alone, and the head with only the first byte of the tail, are near misses.
        return {head + tail, head, head + tail.substr(0, 1)};
    }
    return {head};
}

// The ways a listed reject word is written before the digits, with each of its tails.
std::vector<std::string> spellings(const words::RejectWord& r) {
    // The bare word comes first; the test relies on it being rejected on its own.
    const std::string word = utf8(r.word);
    std::vector<std::string> out = {word};
    for (const words::RejectTail& tail : r.afterSpaces) {
        const std::string text = utf8(tail.text);
        // Each tail follows a plain space, a no-break space or nothing.
        for (const std::string_view spaces : {" ", "\u00A0", ""}) {
            std::string spelling = word;
            spelling.append(spaces).append(text);
            // An optionalEnd of 0 means the tail has no optional closing character; otherwise each
            // spelling appears both with and without it.
            if (tail.optionalEnd != 0) {
                out.push_back(spelling + utf8({&tail.optionalEnd, 1}));
            }
            out.push_back(std::move(spelling));
        }
    }
    return out;
}

// Every word of the lists, written every way the lists allow, in ASCII texts and in others, at
// the edges of words: a word added to a list is held to the reference path without a new case.
TEST(FastPath, EveryListedWordAtItsEdges) {
    // Each spelling is tried as written, upper-cased, with letters joined on either side, with no
    // gap before the digits, after the digits, after an accented letter, and followed by a
    // combining mark.
    std::vector<std::string> texts;
    for (const words::Keyword& k : words::keywords) {
        SCOPED_TRACE(utf8(k.head));
        // The full spelling with a gap before four digits must be found by the reference, so an
        // entry the reference pattern does not match fails here.
        EXPECT_TRUE(extractOTPReference(spellings(k).front() + " 4821").has_value());
        for (const std::string& w : spellings(k)) {
            texts.insert(texts.end(),
                         {w + " 4821", upperCased(w) + " 4821", "x" + w + " 4821", w + "x 4821",
                          w + "4821", "4821 " + w, "\u00E9" + w + " 4821", "\u00E9 " + w + " 4821",
                          w + "\u0301 4821"});
        }
    }
    // "OTP " gives each reject text a strong keyword, so only the reject word decides whether 4821
    // is refused.
    for (const words::RejectWord& r : words::prefixRejectWords) {
        SCOPED_TRACE(utf8(r.word));
        // The bare reject word right before the digits must stop the reference, even with the
        // strong keyword present.
        EXPECT_FALSE(extractOTPReference("OTP " + spellings(r).front() + " 4821").has_value());
        for (const std::string& w : spellings(r)) {
            texts.insert(texts.end(),
                         {"OTP " + w + " 4821", "OTP " + upperCased(w) + ": 4821",
                          "OTP x" + w + " 4821", "OTP " + w + "x 4821", "OTP " + w + "4821",
                          "OTP \u00E9" + w + " 4821", "OTP \u00E9 " + w + " 4821"});
        }
    }
    // Built after texts is complete, for the same pointer reason as in WordsAcrossBlockSeams.
    std::vector<Case> cases;
    cases.reserve(texts.size());
    for (const std::string& text : texts) {
        cases.push_back({text.c_str(), text});
    }
    expectSameAsReference(cases);
}

// The fast path leaves few texts to the reference: only those whose characters fold to several.
TEST(FastPath, DeclinesOnlyExpandingFolds) {
    // Only pure ASCII takes the ASCII path; ó and the CJK text take the non-ASCII path.
    EXPECT_EQ(extractOTPFast("Your code is 482913").path, FastPath::ASCII);
    EXPECT_EQ(extractOTPFast("Tu c\u00F3digo es 482913").path, FastPath::NonASCII);
    EXPECT_EQ(extractOTPFast("\u9A8C\u8BC1\u7801\uFF1A482913").path, FastPath::NonASCII);
    // "12" is no run of four digits, so the ß never needs folding; with "1234" the same ß makes
    // the fast path decline.
    EXPECT_EQ(extractOTPFast("Stra\u00DFe 12").path, FastPath::NoDigitRun);
    EXPECT_EQ(extractOTPFast("Stra\u00DFe 1234").path, FastPath::Declined);
    // An empty text is answered as having no digit run.
    EXPECT_EQ(extractOTPFast("").path, FastPath::NoDigitRun);
}

// What the fast path takes for granted about decimal digits: each is a character of its own
// (no grapheme-break property), and no two are canonically equivalent.
TEST(FastPath, DecimalDigitsAreSimpleCharacters) {
    // Walks every code point and checks only those of general category Nd.
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    ASSERT_TRUE(U_SUCCESS(status));
    for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
        if (u_charType(c) != U_DECIMAL_DIGIT_NUMBER) {
            continue;
        }
        SCOPED_TRACE(c);
        // A digit with any grapheme-break property other than Other could join a neighbour into
        // one character.
        EXPECT_EQ(u_getIntPropertyValue(c, UCHAR_GRAPHEME_CLUSTER_BREAK), U_GCB_OTHER);
        // A digit that is not already in NFD could decompose or be canonically equivalent to
        // another.
        EXPECT_TRUE(nfd->isNormalized(icu::UnicodeString(c), status));
    }
}

} // namespace
} // namespace mirelo::detail
