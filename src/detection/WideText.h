// SPDX-License-Identifier: MIT
#pragma once

// The text as the wider recognizer reads it: one element per character that matters, case-folded,
// accents taken off, digits of every script as ASCII digits, full-width forms as ASCII, and the
// invisible characters (combining marks, format characters) left out. Words of every language
// are compared in this form, so a word list is written once, in its natural spelling, and
// "Bestätigung", "BESTATIGUNG" and "Bestätigung" with a combining diaeresis all read alike.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mirelo::detail::wide {

// What a character is, one bit each.
enum : uint16_t {
    kLetter = 1,       // a letter (or a mark-free syllable) of any script
    kDigit = 2,        // a decimal digit of any script, `folded` and `shown` hold '0' to '9'
    kSpace = 4,        // white space
    kLineBreak = 8,    // a line or paragraph end (also kSpace)
    kUnspaced = 16,    // a letter of a script written without spaces between words (Han, kana...)
    kUpper = 32,       // an upper-case or title-case letter
    kASCIILetter = 64, // `shown` is A-Z or a-z
    kJoiner = 128,     // may join the groups of a split code: a blank, no-break space or hyphen
    kNumberMark = 256, // . , : / between digits makes one number of them (a date, time, amount)
    kCurrency = 512,   // a currency sign
};

struct Char {
    char32_t folded; // case-folded, without accents; what words are compared with
    char32_t shown;  // as a code would show it: ASCII digits and letters where there are any
    uint16_t flags;
    uint16_t unused = 0;
};

// `text` is UTF-8; invalid sequences read as U+FFFD. Reuses `out`'s storage.
void normalize(std::string_view text, std::vector<Char>& out);

// The same reading of one word, for word lists: only `folded`, in order.
std::u32string foldedForm(std::string_view word);

} // namespace mirelo::detail::wide
