// SPDX-License-Identifier: MIT
#include "detection/fastpath/VetoSearch.h"

#include "detection/ASCIIBlocks.h"
#include "detection/OTPWords.h"
#include "detection/fastpath/CharacterTable.h"

#include <array>
#include <bit>

namespace mirelo::detail::fast {
namespace {

using words::contextWords;
using words::strongKeywords;

// Byte to byte: ASCII capitals to small letters, or nothing changed.
template <bool lowerCaseASCII>
constexpr std::array<unsigned char, 256> kLower = [] {
    std::array<unsigned char, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
        // With lowerCaseASCII false the table changes no byte; with it true only 'A' to 'Z' move
        // by 32, so 'Q' (81) becomes 'q' (113).
        table[b] = static_cast<unsigned char>(lowerCaseASCII && b >= 'A' && b <= 'Z' ? b + 32 : b);
    }
    return table;
}();

// The veto's words by their first byte: bit i stands for word i of the context words followed by
// the strong keywords.
constexpr std::array<uint32_t, 256> kVetoWordsByFirstByte = [] {
    std::array<uint32_t, 256> table{};
    // One index runs through both lists, so context words take the low bits and a strong keyword's
    // index minus the number of context words gives its place; the two lists together must stay
    // under 32 words for each to get its own bit.
    unsigned i = 0;
    for (std::string_view w : contextWords) {
        table[static_cast<unsigned char>(w[0])] |= uint32_t{1} << i++;
    }
    for (std::string_view w : strongKeywords) {
        table[static_cast<unsigned char>(w[0])] |= uint32_t{1} << i++;
    }
    return table;
}();

} // namespace

template <bool lowerCaseASCII>
VetoWordsFound findVetoWords(std::string_view text, VetoSearch search) {
    const auto lower = [&](size_t at) {
        return kLower<lowerCaseASCII>[static_cast<unsigned char>(text[at])];
    };
    const auto holds = [&](size_t at, std::string_view w) {
        // The length left is checked first, so a word is never compared past the end of the text.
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
            for (uint32_t words = kVetoWordsByFirstByte[lower(at)]; words != 0;
                 words &= words - 1) {
                const auto i = static_cast<size_t>(std::countr_zero(words));
                if (i < contextWords.size()) {
                    // Once a context word is found, the || keeps further context words from being
                    // compared.
                    found.context = found.context || holds(at, contextWords[i]);
                    if (found.context && search == VetoSearch::ContextOnly) {
                        return false;
                    }
                } else if (search == VetoSearch::UntilStrong &&
                           holds(at, strongKeywords[i - contextWords.size()])) {
                    found.strong = true;
                    return false;
                }
            }
        }
        return true;
    });
    return found;
}

template VetoWordsFound findVetoWords<true>(std::string_view, VetoSearch);
template VetoWordsFound findVetoWords<false>(std::string_view, VetoSearch);

bool mayBeVetoed(std::string_view utf8, uint16_t seen) {
    // A character that lower-cases to ASCII answers yes without any search; otherwise capitals are
    // lowered and only context words are sought.
    return (seen & kLowersToASCII) != 0 ||
           findVetoWords<true>(utf8, VetoSearch::ContextOnly).context;
}

} // namespace mirelo::detail::fast
