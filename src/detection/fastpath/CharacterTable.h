// SPDX-License-Identifier: MIT
#pragma once

// What the patterns ask of a character, looked up rather than asked of ICU each time.

#include <unicode/uchar.h>
#include <unicode/uniset.h>

#include <array>
#include <cstdint>

namespace mirelo::detail::fast {

// What the patterns ask of a character, one bit each.
enum : uint16_t {
    kWord = 1,          // a word character to \b: letters, marks, Nd digits, connectors, ZWJ, ZWNJ
    kTransparent = 2,   // Grapheme_Extend or a format character: \b looks through it
    kDigit = 4,         // \d: general category Nd
    kSpace = 8,         // \s: White_Space
    kFoldExpands = 16,  // full case folding gives more than one character
    kAlnumLike = 32,    // in [A-Za-z0-9] as a case-insensitive pattern sees it (so also ſ, K)
    kJoinsBefore = 64,  // grapheme break Extend, ZWJ or SpacingMark: no character boundary before
    kPrepend = 128,     // grapheme break Prepend: no character boundary after
    kKeywordLead = 256, // folds to the first character of a keyword (OTPWords.h)
    kRejectLead = 512,  // folds to the first character of a prefix-reject word
    kLowersToASCII = 1024, // not ASCII, but lower-cased and decomposed it holds ASCII (é, K)
};

// The simple case folding, which for texts without expanding characters is what ICU's
// case-insensitive literal matching compares.
inline UChar32 fold(UChar32 c) {
    if (c < 0x80) {
        return c >= 'A' && c <= 'Z' ? c + 32 : c;
    }
    return u_foldCase(c, U_FOLD_CASE_DEFAULT);
}

// fold() of each ASCII character (and of nothing else: an ASCII text holds no other byte).
inline constexpr std::array<char16_t, 256> kFoldASCII = [] {
    std::array<char16_t, 256> table{};
    for (unsigned c = 0; c < 256; ++c) {
        table[c] = static_cast<char16_t>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
    return table;
}();

// The properties come from the same sources ICU's regular expressions use: the word set is the
// one behind ICU's \b, the letter-or-digit set is closed over case before it is negated, as the
// pattern compiler does for [^A-Za-z0-9]. The Basic Multilingual Plane is looked up in a table
// made on first use; other planes are asked of ICU each time.
class CharacterTable {
public:
    CharacterTable();

    uint16_t operator()(UChar32 c) const {
        return c < 0x10000 ? bmp_[static_cast<size_t>(c)] : classify(c);
    }
    const uint16_t* bmp() const { return bmp_.data(); }

private:
    uint16_t classify(UChar32 c) const;
    bool lowersToASCII(UChar32 c) const;
    static bool foldExpands(UChar32 c);

    icu::UnicodeSet word_;
    icu::UnicodeSet alnumLike_;
    std::array<uint16_t, 0x10000> bmp_{};
};

// The one table, made on first use and kept for the life of the process. Thread-safe.
const CharacterTable& characters();

} // namespace mirelo::detail::fast
