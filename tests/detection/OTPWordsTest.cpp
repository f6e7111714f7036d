// SPDX-License-Identifier: MIT

// The word lists and the ICU patterns name the same words: the patterns are written out from
// the lists here and must come out exactly as OTPPatterns.h spells them. A word added to one and
// not the other fails this test.

#include "detection/OTPWords.h"
#include "detection/OTPPatterns.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace mirelo::words {
namespace {

// Puts a backslash before each ICU regex metacharacter in the set, so a word matches only itself:
// "a.b" becomes "a\.b" and "c++" becomes "c\+\+". Any other character, the hyphen and space
// included, is copied as it is.
std::u16string escaped(std::u16string_view text) {
    std::u16string out;
    for (const char16_t c : text) {
        if (std::u16string_view(u"\\^$.|?*+()[]{}").find(c) != std::u16string_view::npos) {
            out += u'\\';
        }
        out += c;
    }
    return out;
}

// Adds the bar only between entries, so the first entry has no leading bar: ("", "x") gives "x"
// and ("x", "y") gives "x|y".
std::u16string alternatives(const std::u16string& list, const std::u16string& next) {
    return list.empty() ? next : list + u"|" + next;
}

// Keywords are visited in list order, and that order decides the order of the alternatives, so the
// lists must follow kKeyword's order. Words with Bounds::Word end up inside one \b(?:...)\b group,
// and every other word follows that group as a top-level alternative with no boundaries.
std::u16string keywordPatternFromWords() {
    std::u16string bounded;
    std::u16string anywhere;
    for (const Keyword& k : keywords) {
        std::u16string alternative = escaped(k.head);
        switch (k.join) {
        case Join::None:
            break;
        case Join::HyphenOrSpace:
            // The tail may be joined by one hyphen, one space or nothing: head "one" and tail
            // "time" give "one[- ]?time".
            alternative += u"[- ]?" + escaped(k.tail);
            break;
        case Join::OptionalTail:
            // The whole tail may be missing: head "pass" and tail "code" give "pass(?:code)?".
            alternative += u"(?:" + escaped(k.tail) + u")?";
            break;
        }
        if (k.bounds == Bounds::Word) {
            bounded = alternatives(bounded, alternative);
        } else {
            // Each word here gets its own leading bar, because the bounded group always comes
            // first.
            anywhere += u"|" + alternative;
        }
    }
    return u"\\b(?:" + bounded + u")\\b" + anywhere;
}

// Bounded words become \b-led alternatives in list order. The characters of Anywhere words are
// pooled into one bracket class, added as the last alternative. The trailing [^A-Za-z0-9]{0,5}$
// means a reject word matches only when it ends the text, followed by at most five ASCII
// non-alphanumerics.
std::u16string rejectPatternFromWords() {
    std::u16string bounded;
    std::u16string symbols;
    for (const RejectWord& r : prefixRejectWords) {
        if (r.bounds == Bounds::Anywhere) {
            symbols += escaped(r.word);
            continue;
        }
        std::u16string alternative = u"\\b" + escaped(r.word);
        if (!r.afterSpaces.empty()) {
            std::u16string tails;
            for (const RejectTail& t : r.afterSpaces) {
                // A tail with an optional end character allows that character once: text "no" with
                // end '.' gives "no\.?".
                tails = alternatives(
                    tails, escaped(t.text) + (t.optionalEnd != 0
                                                  ? escaped(std::u16string(1, t.optionalEnd)) + u"?"
                                                  : u""));
            }
            // A single tail stays ungrouped and several are wrapped in (?:...). A word w with
            // tails a and b gives "\bw(?:\s+(?:a|b))?", and the whole tail part is optional.
            alternative +=
                u"(?:\\s+" + (r.afterSpaces.size() > 1 ? u"(?:" + tails + u")" : tails) + u")?";
        }
        bounded = alternatives(bounded, alternative);
    }
    if (!symbols.empty()) {
        bounded = alternatives(bounded, u"[" + symbols + u"]");
    }
    return u"(?:" + bounded + u")[^A-Za-z0-9]{0,5}$";
}

std::string utf8(std::u16string_view s) {
    std::string out;
    // The UnicodeString is a read-only alias of the view. It is used only to turn UTF-16 into
    // UTF-8, so a failing comparison prints readable patterns.
    icu::UnicodeString(false, s.data(), static_cast<int32_t>(s.size())).toUTF8String(out);
    return out;
}

TEST(OTPWords, PatternsSpellTheWordLists) {
    EXPECT_EQ(utf8(keywordPatternFromWords()), utf8(patterns::kKeyword));
    EXPECT_EQ(utf8(rejectPatternFromWords()), utf8(patterns::kCandidatePrefixReject));
}

// The fast path compares words with the folded characters of a text, and the veto compares them
// with the lower-cased text in NFC: a word written any other way would never be found.
TEST(OTPWords, WordsAreWrittenAsTheyAreCompared) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    ASSERT_TRUE(U_SUCCESS(status));
    // Folding a copy and comparing it with the original passes only for words already in
    // case-folded form. An empty tail passes both checks.
    const auto expectFolded = [&](std::u16string_view word) {
        SCOPED_TRACE(utf8(word));
        icu::UnicodeString text(false, word.data(), static_cast<int32_t>(word.size()));
        icu::UnicodeString folded = text;
        folded.foldCase();
        EXPECT_EQ(folded, text);
        EXPECT_TRUE(nfc->isNormalized(text, status));
    };
    for (const Keyword& k : keywords) {
        expectFolded(k.head);
        expectFolded(k.tail);
    }
    for (const RejectWord& r : prefixRejectWords) {
        expectFolded(r.word);
        for (const RejectTail& t : r.afterSpaces) {
            expectFolded(t.text);
            // Zero means the tail has no optional end character, so there is nothing to check.
            if (t.optionalEnd != 0) {
                expectFolded(std::u16string(1, t.optionalEnd));
            }
        }
    }
    // These lists hold UTF-8 words. They are lower-cased with the root locale, so no
    // language-specific casing rule applies.
    const auto expectLowerNFC = [&](std::string_view word) {
        SCOPED_TRACE(word);
        const icu::UnicodeString text =
            icu::UnicodeString::fromUTF8({word.data(), static_cast<int32_t>(word.size())});
        icu::UnicodeString lower = text;
        lower.toLower(icu::Locale::getRoot());
        EXPECT_EQ(lower, text);
        EXPECT_TRUE(nfc->isNormalized(text, status));
    };
    std::for_each(contextWords.begin(), contextWords.end(), expectLowerNFC);
    std::for_each(strongKeywords.begin(), strongKeywords.end(), expectLowerNFC);
}

} // namespace
} // namespace mirelo::words
