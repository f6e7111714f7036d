// SPDX-License-Identifier: MIT
#pragma once

// Byte classes of an ASCII text, sixteen bytes at a time: in a few vector instructions where the
// processor has SSE2 (every x86-64 processor does), one byte at a time elsewhere. Both ways give
// the same bits, and the tests hold them to it. Bit i of a mask stands for byte i of the block.

#include "detection/ASCIIBlocksPlain.h"

#if defined(__SSE2__)
#include "detection/ASCIIBlocksSSE2.h"
#endif

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mirelo::detail::ascii {

// The readings the extractor uses, chosen once.
#if defined(__SSE2__)
inline WordMasks wordMasks(const unsigned char* block) {
    return wordMasksVector(block);
}
inline uint32_t vetoPairs(const unsigned char* block) {
    return vetoPairsVector(block);
}
inline Survey survey(std::string_view text) {
    return surveyVector(text);
}
// The first ASCII digit at or after `from`, or the text's size.
inline size_t firstDigit(std::string_view text, size_t from) {
    return firstDigitVector(text, from);
}
#else
inline WordMasks wordMasks(const unsigned char* block) {
    return wordMasksPlain(block);
}
inline uint32_t vetoPairs(const unsigned char* block) {
    return vetoPairsPlain(block);
}
inline Survey survey(std::string_view text) {
    return surveyPlain(text);
}
// The first ASCII digit at or after `from`, or the text's size.
inline size_t firstDigit(std::string_view text, size_t from) {
    return firstDigitPlain(text, from);
}
#endif

} // namespace mirelo::detail::ascii
