// SPDX-License-Identifier: MIT
#pragma once

// The byte classes of ASCIIBlocksPlain.h, sixteen bytes at a time in a few SSE2 instructions
// (every x86-64 processor has them). Included only where the compiler targets SSE2.

#include "detection/ASCIIBlocksPlain.h"

#include <emmintrin.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace mirelo::detail::ascii {

// An unaligned load of sixteen bytes, so a block may start at any offset in the text.
inline __m128i bytesAt(const unsigned char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline __m128i every(unsigned char b) {
    return _mm_set1_epi8(static_cast<char>(b));
}
// Takes the top bit of each lane, so bit i is lane i and only the low sixteen bits can be set.
inline uint32_t bitsOf(__m128i lanes) {
    return static_cast<uint32_t>(_mm_movemask_epi8(lanes));
}
// Lanes with first <= byte < first + count.
inline __m128i within(__m128i bytes, unsigned char first, unsigned char count) {
    // Subtraction wraps, so bytes below `first` become large; the unsigned minimum with count − 1
    // equals the offset only inside the range. '5' gives 5, min(5, 9) = 5, kept; '/' gives 255,
    // min = 9, dropped.
    const __m128i offset = _mm_sub_epi8(bytes, every(first));
    return _mm_cmpeq_epi8(_mm_min_epu8(offset, every(static_cast<unsigned char>(count - 1))),
                          offset);
}

template <const FirstPairs& kPairs, size_t... kIndex>
uint32_t pairsVector(const unsigned char* block, std::index_sequence<kIndex...> /*pairs*/) {
    // Reads seventeen bytes, the block and one more; OR with 0x20 folds case exactly as
    // smallLetter() does.
    const __m128i first = _mm_or_si128(bytesAt(block), every(0x20));
    const __m128i second = _mm_or_si128(bytesAt(block + 1), every(0x20));
    // The fold unrolls one pair of compares per entry in kPairs at compile time, ORing the lanes
    // where both bytes match.
    __m128i found = _mm_setzero_si128();
    ((found = _mm_or_si128(found,
                           _mm_and_si128(_mm_cmpeq_epi8(first, every(kPairs.pairs[kIndex][0])),
                                         _mm_cmpeq_epi8(second, every(kPairs.pairs[kIndex][1]))))),
     ...);
    return bitsOf(found);
}

template <const FirstPairs& kPairs>
uint32_t pairsVector(const unsigned char* block) {
    // kPairs is a constexpr reference, so its count is known at compile time and sizes the index
    // sequence.
    return pairsVector<kPairs>(block, std::make_index_sequence<kPairs.count>());
}

template <size_t... kLetter, size_t... kOther>
__m128i keywordLeadLanes(__m128i bytes, __m128i small, std::index_sequence<kLetter...> /*letters*/,
                         std::index_sequence<kOther...> /*others*/) {
    // Letters are compared with the case-folded lanes, other bytes with the raw ones, as
    // LeadBytes::holds() does.
    __m128i found = _mm_setzero_si128();
    ((found =
          _mm_or_si128(found, _mm_cmpeq_epi8(small, every(kKeywordLeadBytes.letters[kLetter])))),
     ...);
    ((found = _mm_or_si128(found, _mm_cmpeq_epi8(bytes, every(kKeywordLeadBytes.others[kOther])))),
     ...);
    return found;
}

inline WordMasks wordMasksVector(const unsigned char* block) {
    const __m128i bytes = bytesAt(block);
    const __m128i small = _mm_or_si128(bytes, every(0x20));
    const __m128i leads =
        keywordLeadLanes(bytes, small, std::make_index_sequence<kKeywordLeadBytes.letterCount>(),
                         std::make_index_sequence<kKeywordLeadBytes.otherCount>());
    const __m128i word = _mm_or_si128(_mm_or_si128(within(small, 'a', 26), within(bytes, '0', 10)),
                                      _mm_cmpeq_epi8(bytes, every('_')));
    return {bitsOf(leads), bitsOf(word)};
}

inline uint32_t digitsVector(const unsigned char* block) {
    return bitsOf(within(bytesAt(block), '0', 10));
}

inline uint32_t vetoPairsVector(const unsigned char* block) {
    return pairsVector<kVetoPairs>(block);
}

inline Survey surveyVector(std::string_view text) {
    Survey survey{true, false};
    uint32_t digitsBefore = 0; // the last three bytes of the previous block, as bits 0 to 2
    forEachBlock(text, [&](const unsigned char* block, size_t /*offset*/) {
        const __m128i bytes = bytesAt(block);
        // A set top bit means a byte of 0x80 or more, and the scan stops; the zero padding of the
        // last block passes as ASCII and no digit.
        if (bitsOf(bytes) != 0) {
            survey.ascii = false;
            return false;
        }
        // Shifting up by three puts the previous block's last three digit bits in bits 0 to 2, so
        // a run spanning two blocks is still found; a run of four starting at bit j needs bits j
        // to j + 3.
        const uint32_t digits = digitsBefore | bitsOf(within(bytes, '0', 10)) << 3;
        survey.digitRun =
            survey.digitRun || (digits & digits >> 1 & digits >> 2 & digits >> 3) != 0;
        digitsBefore = digits >> kBlock;
        return true;
    });
    // Matches surveyPlain(), which never reports a run for non-ASCII text.
    if (!survey.ascii) {
        survey.digitRun = false;
    }
    return survey;
}

inline size_t firstDigitVector(std::string_view text, size_t from) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    // Only whole sixteen-byte loads that fit inside the text are taken here; the lowest set bit
    // gives the first digit (mask 0b1000 → from + 3), and the tail goes byte by byte.
    for (; from + kBlock <= text.size(); from += kBlock) {
        if (const uint32_t digits = digitsVector(bytes + from); digits != 0) {
            return from + static_cast<size_t>(std::countr_zero(digits));
        }
    }
    return firstDigitPlain(text, from);
}

} // namespace mirelo::detail::ascii
