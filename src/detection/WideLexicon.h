// SPDX-License-Identifier: MIT
#pragma once

// The wider recognizer's words, in every language it reads, and the search for them in a
// normalized text.

#include "detection/WideText.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mirelo::detail::wide {

// What a word tells about the numbers near it.
enum class Kind : uint8_t {
    Strong,   // names a code for signing in or verifying: lifts every veto of the message
    Warning,  // tells not to share a code: lifts every veto, but says less of where the code is
    Confirm,  // names a code or password less plainly (confirmation, password, PIN, TAN)
    Expiry,   // says how long a code is valid: lifts the vetoes Confirm lifts, says little of
              // where the code is
    Weak,     // the bare word for a code
    Context,  // an order, a parcel, an invoice...: no code unless Strong or Confirm words say so,
              // and a number right after it is its number
    Topic,    // a payment, a transfer, a phone...: no code unless Strong or Confirm words say so
    Purpose,  // a code that is not for signing in (door, Wi-Fi, discount, meeting, booking):
              // no code unless a Strong word says so
    Handover, // a code to be told to someone (a driver, a courier at the door): never a code
    Label,    // a number right after it is of another kind (reference, phone, card ending)
    Filler,   // a word that may stand between a label and its number ("number", "is")
    Currency, // a number right before or after it is an amount
};

// One language's words of one kind, separated by '|', written as people write them (any letter
// case, accents and all). A word matches only as a whole word; a '*' at its end lets any ending
// follow (inflections), a '*' at its start lets it end a longer word (compounds), both let it
// stand anywhere, as words of scripts without spaces do. A blank stands for any run of blanks or
// hyphens.
struct WordList {
    std::string_view language; // BCP 47
    Kind kind;
    std::string_view words;
};

std::span<const WordList> wordLists();

struct WordMatch {
    int32_t start; // in the normalized text, end exclusive
    int32_t end;
    Kind kind;
};

// Every word of the lists in `text`, left to right; where several begin at one place, the
// longest. Matches do not overlap.
void findWords(const std::vector<Char>& text, std::vector<WordMatch>& out);

} // namespace mirelo::detail::wide
