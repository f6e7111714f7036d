// SPDX-License-Identifier: MIT
#pragma once

// Byte classes of an ASCII text, sixteen bytes at a time: in a few vector instructions where the
// processor has SSE2 (every x86-64 processor does), one byte at a time elsewhere. Both ways give
// the same bits, and the tests hold them to it. Bit i of a mask stands for byte i of the block.

#include "detection/OTPWords.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mirelo::detail::ascii {

inline constexpr size_t kBlock = 16;

// Setting bit 0x20 turns an ASCII capital into its small letter and leaves small letters alone;
// no other byte becomes a letter by it.
constexpr unsigned char smallLetter(unsigned char b) {
    return static_cast<unsigned char>(b | 0x20);
}

constexpr bool isWordChar(unsigned char b) {
    const unsigned char letter = smallLetter(b);
    return (letter >= 'a' && letter <= 'z') || (b >= '0' && b <= '9') || b == '_';
}

// The first two bytes of some words, with bit 0x20 set, each pair once. Where one of the words
// begins in a text, in any ASCII letter case, the two bytes with bit 0x20 set are one of the
// pairs. Other bytes can be too (0x12 becomes '2'): the words themselves are compared after.
struct FirstPairs {
    std::array<std::array<unsigned char, 2>, 32> pairs{};
    size_t count = 0;

    constexpr void add(std::string_view word) {
        const std::array<unsigned char, 2> pair = {
            smallLetter(static_cast<unsigned char>(word[0])),
            smallLetter(static_cast<unsigned char>(word[1]))};
        for (size_t i = 0; i < count; ++i) {
            if (pairs[i] == pair) {
                return;
            }
        }
        pairs[count++] = pair;
    }
};

// The veto's words.
inline constexpr FirstPairs kVetoPairs = [] {
    FirstPairs p;
    for (std::string_view w : words::contextWords) {
        p.add(w);
    }
    for (std::string_view w : words::strongKeywords) {
        p.add(w);
    }
    return p;
}();

// Bytes i and i + 1 of the block, bit 0x20 set, are one of `pairs`. Reads seventeen bytes.
inline uint32_t pairsPlain(const unsigned char* block, const FirstPairs& pairs) {
    uint32_t mask = 0;
    for (size_t i = 0; i < kBlock; ++i) {
        const unsigned char a = smallLetter(block[i]);
        const unsigned char b = smallLetter(block[i + 1]);
        for (size_t p = 0; p < pairs.count; ++p) {
            if (pairs.pairs[p][0] == a && pairs.pairs[p][1] == b) {
                mask |= uint32_t{1} << i;
                break;
            }
        }
    }
    return mask;
}

struct WordMasks {
    uint32_t keywordLeads; // may begin a bounded keyword: c o p v m s a l in either case, or 2
    uint32_t wordChars;    // [A-Za-z0-9_], what \b takes for a word character in ASCII
    bool operator==(const WordMasks&) const = default;
};

constexpr bool isKeywordLead(unsigned char b) {
    switch (smallLetter(b)) {
    case 'c':
    case 'o':
    case 'p':
    case 'v':
    case 'm':
    case 's':
    case 'a':
    case 'l':
        return true;
    default:
        return b == '2';
    }
}

inline WordMasks wordMasksPlain(const unsigned char* block) {
    WordMasks m{0, 0};
    for (size_t i = 0; i < kBlock; ++i) {
        m.keywordLeads |= uint32_t{isKeywordLead(block[i])} << i;
        m.wordChars |= uint32_t{isWordChar(block[i])} << i;
    }
    return m;
}

constexpr bool isDigit(unsigned char b) {
    return b >= '0' && b <= '9';
}

inline uint32_t digitsPlain(const unsigned char* block) {
    uint32_t mask = 0;
    for (size_t i = 0; i < kBlock; ++i) {
        mask |= uint32_t{isDigit(block[i])} << i;
    }
    return mask;
}

inline uint32_t vetoPairsPlain(const unsigned char* block) {
    return pairsPlain(block, kVetoPairs);
}

#if defined(__SSE2__)
inline __m128i bytesAt(const unsigned char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline __m128i every(unsigned char b) {
    return _mm_set1_epi8(static_cast<char>(b));
}
inline uint32_t bitsOf(__m128i lanes) {
    return static_cast<uint32_t>(_mm_movemask_epi8(lanes));
}
// Lanes with first <= byte < first + count.
inline __m128i within(__m128i bytes, unsigned char first, unsigned char count) {
    const __m128i offset = _mm_sub_epi8(bytes, every(first));
    return _mm_cmpeq_epi8(_mm_min_epu8(offset, every(static_cast<unsigned char>(count - 1))),
                          offset);
}

template <const FirstPairs& kPairs, size_t... kIndex>
uint32_t pairsVector(const unsigned char* block, std::index_sequence<kIndex...> /*pairs*/) {
    const __m128i first = _mm_or_si128(bytesAt(block), every(0x20));
    const __m128i second = _mm_or_si128(bytesAt(block + 1), every(0x20));
    __m128i found = _mm_setzero_si128();
    ((found = _mm_or_si128(found,
                           _mm_and_si128(_mm_cmpeq_epi8(first, every(kPairs.pairs[kIndex][0])),
                                         _mm_cmpeq_epi8(second, every(kPairs.pairs[kIndex][1]))))),
     ...);
    return bitsOf(found);
}

template <const FirstPairs& kPairs>
uint32_t pairsVector(const unsigned char* block) {
    return pairsVector<kPairs>(block, std::make_index_sequence<kPairs.count>());
}

inline WordMasks wordMasksVector(const unsigned char* block) {
    const __m128i bytes = bytesAt(block);
    const __m128i small = _mm_or_si128(bytes, every(0x20));
    const auto is = [&](unsigned char c) { return _mm_cmpeq_epi8(small, every(c)); };
    const __m128i leads = _mm_or_si128(
        _mm_or_si128(_mm_or_si128(is('c'), is('o')), _mm_or_si128(is('p'), is('v'))),
        _mm_or_si128(_mm_or_si128(_mm_or_si128(is('m'), is('s')), _mm_or_si128(is('a'), is('l'))),
                     _mm_cmpeq_epi8(bytes, every('2'))));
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
#endif

inline WordMasks wordMasks(const unsigned char* block) {
#if defined(__SSE2__)
    return wordMasksVector(block);
#else
    return wordMasksPlain(block);
#endif
}

inline uint32_t vetoPairs(const unsigned char* block) {
#if defined(__SSE2__)
    return vetoPairsVector(block);
#else
    return vetoPairsPlain(block);
#endif
}

// Calls f(block, offset) for the blocks of `text` in order, until it returns false. Seventeen
// bytes can be read from each block; past the end of the text they are zero, a byte of no class.
template <typename F>
void forEachBlock(std::string_view text, F&& f) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    size_t at = 0;
    for (; at + kBlock + 1 <= text.size(); at += kBlock) {
        if (!f(bytes + at, at)) {
            return;
        }
    }
    if (at < text.size()) {
        std::array<unsigned char, 2 * kBlock> last{};
        std::memcpy(last.data(), bytes + at, text.size() - at);
        f(last.data(), at);
    }
}

// What is asked of every text first: whether it is all ASCII, and if so whether four digits
// stand in a row in it, as every code does.
struct Survey {
    bool ascii;
    bool digitRun;
    bool operator==(const Survey&) const = default;
};

inline Survey surveyPlain(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    unsigned char any = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        any |= bytes[at];
    }
    if (any >= 0x80) {
        return {false, false};
    }
    // Any run of four covers one of every fourth byte, so only those are looked at until a
    // digit turns up.
    size_t at = 3;
    while (at < text.size()) {
        if (!isDigit(bytes[at])) {
            at += 4;
            continue;
        }
        size_t run = 1;
        while (run < 4 && isDigit(bytes[at - run])) {
            ++run;
        }
        if (run == 4) {
            return {true, true};
        }
        at += 4 - run; // the next run of four ends after the byte at at - run, no digit
    }
    return {true, false};
}

#if defined(__SSE2__)
inline Survey surveyVector(std::string_view text) {
    Survey survey{true, false};
    uint32_t digitsBefore = 0; // the last three bytes of the previous block, as bits 0 to 2
    forEachBlock(text, [&](const unsigned char* block, size_t /*offset*/) {
        const __m128i bytes = bytesAt(block);
        if (bitsOf(bytes) != 0) {
            survey.ascii = false;
            return false;
        }
        const uint32_t digits = digitsBefore | bitsOf(within(bytes, '0', 10)) << 3;
        survey.digitRun =
            survey.digitRun || (digits & digits >> 1 & digits >> 2 & digits >> 3) != 0;
        digitsBefore = digits >> kBlock;
        return true;
    });
    if (!survey.ascii) {
        survey.digitRun = false;
    }
    return survey;
}
#endif

inline Survey survey(std::string_view text) {
#if defined(__SSE2__)
    return surveyVector(text);
#else
    return surveyPlain(text);
#endif
}

// The first ASCII digit at or after `from`, or the text's size.
inline size_t firstDigit(std::string_view text, size_t from) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
#if defined(__SSE2__)
    for (; from + kBlock <= text.size(); from += kBlock) {
        if (const uint32_t digits = digitsVector(bytes + from); digits != 0) {
            return from + static_cast<size_t>(std::countr_zero(digits));
        }
    }
#endif
    while (from < text.size() && !isDigit(bytes[from])) {
        ++from;
    }
    return from;
}

} // namespace mirelo::detail::ascii
