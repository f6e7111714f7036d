// SPDX-License-Identifier: MIT
#pragma once

// The veto's substring tests (context words, strong keywords) in one pass over a text.

#include "detection/ASCIIBlocks.h"
#include "detection/OTPWords.h"
#include "detection/fastpath/CharacterTable.h"

#include <array>
#include <bit>
#include <cstddef>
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

// Byte to byte: ASCII capitals to small letters, or nothing changed.
template <bool lowerCaseASCII>
inline constexpr std::array<unsigned char, 256> kLower = [] {
    std::array<unsigned char, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
        table[b] = static_cast<unsigned char>(lowerCaseASCII && b >= 'A' && b <= 'Z' ? b + 32 : b);
    }
    return table;
}();

// The veto's words by their first byte: bit i stands for word i of the context words followed by
// the strong keywords.
inline constexpr std::array<uint32_t, 256> kVetoWordsByFirstByte = [] {
    std::array<uint32_t, 256> table{};
    unsigned i = 0;
    for (std::string_view w : words::contextWords) {
        table[static_cast<unsigned char>(w[0])] |= uint32_t{1} << i++;
    }
    for (std::string_view w : words::strongKeywords) {
        table[static_cast<unsigned char>(w[0])] |= uint32_t{1} << i++;
    }
    return table;
}();

// The veto's substring tests, in one pass over the text; words are compared only where the
// first two bytes of one stand. With `lowerCaseASCII` the text's ASCII capitals are taken as
// small letters as they are compared, which is all the full lower-case mapping and NFC do to an
// ASCII text.
template <bool lowerCaseASCII>
VetoWordsFound findVetoWords(std::string_view text, VetoSearch search = VetoSearch::UntilStrong) {
    const auto lower = [&](size_t at) {
        return kLower<lowerCaseASCII>[static_cast<unsigned char>(text[at])];
    };
    const auto holds = [&](size_t at, std::string_view w) {
        if (text.size() - at < w.size()) {
            return false;
        }
        for (size_t i = 0; i < w.size(); ++i) {
            if (lower(at + i) != static_cast<unsigned char>(w[i])) {
                return false;
            }
        }
        return true;
    };
    VetoWordsFound found;
    ascii::forEachBlock(text, [&](const unsigned char* block, size_t offset) {
        for (uint32_t pairs = ascii::vetoPairs(block); pairs != 0; pairs &= pairs - 1) {
            const size_t at = offset + static_cast<size_t>(std::countr_zero(pairs));
            for (uint32_t candidates = kVetoWordsByFirstByte[lower(at)]; candidates != 0;
                 candidates &= candidates - 1) {
                const auto i = static_cast<size_t>(std::countr_zero(candidates));
                if (i < words::contextWords.size()) {
                    found.context = found.context || holds(at, words::contextWords[i]);
                    if (found.context && search == VetoSearch::ContextOnly) {
                        return false;
                    }
                } else if (search == VetoSearch::UntilStrong &&
                           holds(at, words::strongKeywords[i - words::contextWords.size()])) {
                    found.strong = true;
                    return false;
                }
            }
        }
        return true;
    });
    return found;
}

// Lower-casing and NFC put no ASCII characters next to each other that were not next to each
// other in the text (composing only turns an ASCII letter into one that is not ASCII), unless
// some character lower-cases or decomposes to ASCII. Without such characters, a text whose ASCII
// letters spell no context word in any letter case is not vetoed, and the dear exact test can be
// skipped. Strong keywords are no help here: composing may undo one (otp and a combining acute
// accent are no longer otp). `seen` holds the character flags of every character of the text.
inline bool mayBeVetoed(std::string_view utf8, uint16_t seen) {
    return (seen & kLowersToASCII) != 0 ||
           findVetoWords<true>(utf8, VetoSearch::ContextOnly).context;
}

} // namespace mirelo::detail::fast
