// SPDX-License-Identifier: MIT
#pragma once

// Every word the code extractor looks for, once. The fast path, the reference path's narrowed
// searches and the ASCII block scanner build their tables from these lists; the ICU patterns in
// OTPPatterns.h spell the same words out, and a test holds the two to each other.
//
// Words are written case-folded (all small letters, precomposed ó), and in the Basic
// Multilingual Plane: the fast path compares them with the folded characters of a text.
//
// A keyword or reject word of a shape already here is one line in its list, and the same
// alternative in its pattern: OTPWordsTest writes the pattern out from the list and shows where
// they differ, and OTPExtractorTest holds the pattern's length. The static_asserts below say
// which shapes the matchers take.

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace mirelo::words {

// Where a word may stand.
enum class Bounds {
    Word,     // only as a word of its own: \b on either side
    Anywhere, // also inside a longer word
};

// How an alternative of the keyword pattern goes on after its head.
enum class Join {
    None,          // head
    HyphenOrSpace, // head[- ]?tail
    OptionalTail,  // head(?:tail)?
};

struct Keyword {
    std::u16string_view head;
    Join join = Join::None;
    std::u16string_view tail = {};
    Bounds bounds = Bounds::Word;
};

// The keyword pattern's alternatives, in its order: the bounded ones make up
// \b(?:...|...)\b, the others follow it as alternatives of their own.
inline constexpr auto keywords = std::to_array<Keyword>({
    {.head = u"code"},
    {.head = u"otp"},
    {.head = u"passcode"},
    {.head = u"verification"},
    {.head = u"2fa"},
    {.head = u"mfa"},
    {.head = u"verify"},
    {.head = u"one", .join = Join::HyphenOrSpace, .tail = u"time"},
    {.head = u"sign", .join = Join::HyphenOrSpace, .tail = u"in"},
    {.head = u"auth", .join = Join::OptionalTail, .tail = u"entication"},
    {.head = u"login"},
    {.head = u"\u9A8C\u8BC1\u7801", .bounds = Bounds::Anywhere},
    {.head = u"c\u00F3digo", .bounds = Bounds::Anywhere},
    {.head = u"\u30B3\u30FC\u30C9", .bounds = Bounds::Anywhere},
});

// A word that may follow a prefix-reject word after white space: `text`, and then
// `optionalEnd` or not (0: nothing).
struct RejectTail {
    std::u16string_view text;
    char16_t optionalEnd = 0;
};

inline constexpr auto endingTails = std::to_array<RejectTail>({{u"in"}});
inline constexpr auto accountTails =
    std::to_array<RejectTail>({{u"number"}, {u"no", u'.'}, {u"#"}});

// A reject word right before the digits makes them a number of another kind.
struct RejectWord {
    std::u16string_view word;
    std::span<const RejectTail> afterSpaces = {}; // (?:\s+(?:one|or another))? after the word
    Bounds bounds = Bounds::Word; // Anywhere only for single symbols, written as one [class]
};

// The prefix-reject pattern's alternatives, in its order.
inline constexpr auto prefixRejectWords = std::to_array<RejectWord>({
    {.word = u"ending", .afterSpaces = endingTails},
    {.word = u"account", .afterSpaces = accountTails},
    {.word = u"card"},
    {.word = u"order"},
    {.word = u"tracking"},
    {.word = u"invoice"},
    {.word = u"phone"},
    {.word = u"zip"},
    {.word = u"appointment"},
    {.word = u"amount"},
    {.word = u"$", .bounds = Bounds::Anywhere},
    {.word = u"#", .bounds = Bounds::Anywhere},
});

// Words that mark an order, delivery, payment, appointment, phone or address message. Tested as
// plain substrings of the lower-cased text, in this order; all lower case and in NFC.
inline constexpr auto contextWords = std::to_array<std::string_view>(
    {"order", "tracking", "invoice", "receipt", "shipping", "transaction", "payment", "balance",
     "phone", "appointment", "address", "zip code"});

// Phrases that plainly name a code; one of them lifts the veto of any number of context words.
inline constexpr auto strongKeywords = std::to_array<std::string_view>(
    {"verification code", "otp", "passcode", "2fa", "mfa", "one-time code", "one time code",
     "auth code", "\u9A8C\u8BC1\u7801"});

constexpr bool isASCII(std::u16string_view w) {
    return std::all_of(w.begin(), w.end(), [](char16_t c) { return c < 0x80; });
}

constexpr bool inBMP(std::u16string_view w) {
    return std::none_of(w.begin(), w.end(), [](char16_t c) { return (c & 0xF800) == 0xD800; });
}

// What the matchers take for granted about the lists; a word that breaks one needs more than
// a line here.
static_assert(keywords.size() <= 32 && prefixRejectWords.size() <= 32, "one bit per word");
static_assert(contextWords.size() + strongKeywords.size() <= 32, "one bit per veto word");
static_assert(std::all_of(keywords.begin(), keywords.end(),
                          [](const Keyword& k) {
                              return inBMP(k.head) && inBMP(k.tail) && !k.head.empty() &&
                                     (k.join == Join::None) == k.tail.empty();
                          }),
              "keywords: in the BMP, a tail exactly where they join one");
// The ASCII fast path reads a text of ASCII only for the bounded keywords, and only where a word
// begins with the first two letters of one; an unbounded keyword cannot match such a text.
static_assert(std::all_of(keywords.begin(), keywords.end(),
                          [](const Keyword& k) {
                              return k.bounds == Bounds::Word
                                         ? k.head.size() >= 2
                                         : !isASCII(k.head) && k.join == Join::None;
                          }),
              "bounded keywords have two letters before any join; the others are single "
              "literals beyond ASCII");
static_assert(std::all_of(keywords.begin(), keywords.end(),
                          [](const Keyword& k) {
                              const char16_t c = k.head[0];
                              return k.bounds == Bounds::Anywhere || c >= 0x80 ||
                                     (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
                                     c == u'_';
                          }),
              "bounded keywords that begin with ASCII begin with a word character");
static_assert(std::is_partitioned(keywords.begin(), keywords.end(),
                                  [](const Keyword& k) { return k.bounds == Bounds::Word; }),
              "the bounded keywords come first, as in the pattern");
static_assert(std::all_of(prefixRejectWords.begin(), prefixRejectWords.end(),
                          [](const RejectWord& r) {
                              return isASCII(r.word) && !r.word.empty() &&
                                     (r.bounds == Bounds::Word ||
                                      (r.word.size() == 1 && r.afterSpaces.empty()));
                          }),
              "reject words are ASCII; unbounded ones are single symbols");
// \s+ gives back no white space to a tail that begins with none.
static_assert(std::all_of(prefixRejectWords.begin(), prefixRejectWords.end(),
                          [](const RejectWord& r) {
                              return std::all_of(r.afterSpaces.begin(), r.afterSpaces.end(),
                                                 [](const RejectTail& t) {
                                                     return isASCII(t.text) && !t.text.empty() &&
                                                            t.text[0] > u' ' &&
                                                            t.optionalEnd < 0x80;
                                                 });
                          }),
              "reject tails are ASCII and begin with no white space");

} // namespace mirelo::words
