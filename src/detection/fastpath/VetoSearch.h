// SPDX-License-Identifier: MIT
#pragma once

// The veto's substring tests (context words, strong keywords) in one pass over a text.

#include <cstdint>
#include <string_view>

namespace mirelo::detail::fast {

struct VetoWordsFound {
    bool context = false;
    bool strong = false;
    bool vetoes() const { return context && !strong; }
};

enum class VetoSearch {
    UntilStrong, // stops at the first strong keyword: enough to know whether the text is vetoed
    ContextOnly, // whether any context word stands in the text, strong keywords or not
};

// The veto's substring tests, in one pass over the text; words are compared only where the
// first two bytes of one stand. With `lowerCaseASCII` the text's ASCII capitals are taken as
// small letters as they are compared, which is all the full lower-case mapping and NFC do to an
// ASCII text.
template <bool lowerCaseASCII>
VetoWordsFound findVetoWords(std::string_view text, VetoSearch search = VetoSearch::UntilStrong);

extern template VetoWordsFound findVetoWords<true>(std::string_view, VetoSearch);
extern template VetoWordsFound findVetoWords<false>(std::string_view, VetoSearch);

// Lower-casing and NFC put no ASCII characters next to each other that were not next to each
// other in the text (composing only turns an ASCII letter into one that is not ASCII), unless
// some character lower-cases or decomposes to ASCII. Without such characters, a text whose ASCII
// letters spell no context word in any letter case is not vetoed, and the dear exact test can be
// skipped. Strong keywords are no help here: composing may undo one (otp and a combining acute
// accent are no longer otp). `seen` holds the character flags of every character of the text.
bool mayBeVetoed(std::string_view utf8, uint16_t seen);

} // namespace mirelo::detail::fast
