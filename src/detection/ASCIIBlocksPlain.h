// SPDX-License-Identifier: MIT
#pragma once

// Byte classes of an ASCII text, read one byte at a time: what the classes are. The vector
// reading (ASCIIBlocksSSE2.h) gives the same bits faster; ASCIIBlocks.h chooses between them.
// Bit i of a mask stands for byte i of the block.

#include "detection/OTPWords.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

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

// The bytes that may begin a bounded keyword, the only keywords an ASCII text can hold: small
// letters, which stand for both cases, and other bytes, which stand for themselves.
struct LeadBytes {
    std::array<unsigned char, 32> letters{};
    size_t letterCount = 0;
    std::array<unsigned char, 32> others{};
    size_t otherCount = 0;

    constexpr void add(unsigned char b) {
        const bool letter = b >= 'a' && b <= 'z';
        auto& list = letter ? letters : others;
        size_t& count = letter ? letterCount : otherCount;
        if (std::find(list.begin(), list.begin() + count, b) == list.begin() + count) {
            list[count++] = b;
        }
    }
    constexpr bool holds(unsigned char b) const {
        return std::find(letters.begin(), letters.begin() + letterCount, smallLetter(b)) !=
                   letters.begin() + letterCount ||
               std::find(others.begin(), others.begin() + otherCount, b) !=
                   others.begin() + otherCount;
    }
};

inline constexpr LeadBytes kKeywordLeadBytes = [] {
    LeadBytes leads;
    for (const words::Keyword& k : words::keywords) {
        if (k.bounds == words::Bounds::Word && k.head[0] < 0x80) {
            leads.add(static_cast<unsigned char>(k.head[0]));
        }
    }
    return leads;
}();

inline constexpr std::array<bool, 256> kIsKeywordLead = [] {
    std::array<bool, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
        table[b] = kKeywordLeadBytes.holds(static_cast<unsigned char>(b));
    }
    return table;
}();

struct WordMasks {
    uint32_t keywordLeads; // may begin a bounded keyword: one of kKeywordLeadBytes
    uint32_t wordChars;    // [A-Za-z0-9_], what \b takes for a word character in ASCII
    bool operator==(const WordMasks&) const = default;
};

inline WordMasks wordMasksPlain(const unsigned char* block) {
    WordMasks m{0, 0};
    for (size_t i = 0; i < kBlock; ++i) {
        m.keywordLeads |= uint32_t{kIsKeywordLead[block[i]]} << i;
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

// The first ASCII digit at or after `from`, or the text's size.
inline size_t firstDigitPlain(std::string_view text, size_t from) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    while (from < text.size() && !isDigit(bytes[from])) {
        ++from;
    }
    return from;
}

} // namespace mirelo::detail::ascii
