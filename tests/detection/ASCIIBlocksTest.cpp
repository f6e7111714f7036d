// SPDX-License-Identifier: MIT

// The byte classes of an ASCII text come from vector instructions where the processor has them;
// they must be bit for bit what the plain byte-by-byte reading gives.

#include "detection/ASCIIBlocks.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace mirelo::detail::ascii {
namespace {

#if defined(__SSE2__)
TEST(ASCIIBlocks, VectorAndPlainReadingsAgree) {
    std::array<unsigned char, kBlock + 1> block{};
    const auto expectAgreement = [&] {
        EXPECT_EQ(wordMasksVector(block.data()), wordMasksPlain(block.data()));
        EXPECT_EQ(vetoPairsVector(block.data()), vetoPairsPlain(block.data()));
        EXPECT_EQ(digitsVector(block.data()), digitsPlain(block.data()));
    };
    // Every pair of byte values, at a seam inside the block and at the seam to the next one.
    for (const size_t at : {size_t{7}, size_t{kBlock - 1}}) {
        for (unsigned a = 0; a < 256; ++a) {
            for (unsigned b = 0; b < 256; ++b) {
                block.fill(' ');
                block[at] = static_cast<unsigned char>(a);
                block[at + 1] = static_cast<unsigned char>(b);
                expectAgreement();
            }
        }
    }
    // Blocks of letters, in both cases, digits and punctuation.
    std::mt19937 random(42);
    const std::string alphabet = "ordeOtpiRAsZzcmv2fNhu_-#$ 09\t\n";
    for (int round = 0; round < 100000; ++round) {
        for (unsigned char& b : block) {
            b = static_cast<unsigned char>(alphabet[random() % alphabet.size()]);
        }
        expectAgreement();
    }
}

// Texts of every length up to a few blocks, digits in runs of all lengths, now and then a byte
// that is not ASCII.
TEST(ASCIIBlocks, VectorAndPlainSurveysAgree) {
    std::mt19937 random(7);
    const std::string alphabet = "0123456789000111a ";
    for (int round = 0; round < 200000; ++round) {
        std::string text(random() % 70, ' ');
        for (char& c : text) {
            c = alphabet[random() % alphabet.size()];
        }
        if (!text.empty() && random() % 8 == 0) {
            text[random() % text.size()] = static_cast<char>(0x80 + random() % 0x80);
        }
        EXPECT_EQ(surveyVector(text), surveyPlain(text)) << text;
        const size_t from = random() % (text.size() + 1);
        const size_t digit = text.find_first_of("0123456789", from);
        EXPECT_EQ(firstDigit(text, from), digit == std::string::npos ? text.size() : digit);
    }
}
#endif

TEST(ASCIIBlocks, KnownBits) {
    const std::string text = "Your Order: code_2FA 1234x";
    std::array<unsigned char, 2 * kBlock> block{};
    std::copy(text.begin(), text.begin() + kBlock + 1, block.begin());
    const WordMasks m = wordMasks(block.data());
    // Bit i is byte i of "Your Order: code", so the text reads backwards from the right.
    EXPECT_EQ(m.wordChars, 0b1111'0011'1110'1111u);
    EXPECT_EQ(m.keywordLeads, 0b0011'0000'0010'0010u); // o of Your, O of Order, c and o of code
    EXPECT_EQ(vetoPairs(block.data()), 0b0000'0000'0010'0000u); // Or of Order begins order
    EXPECT_EQ(survey(text), (Survey{true, true}));
    EXPECT_EQ(survey("12 34 567 8901"), (Survey{true, true}));
    EXPECT_EQ(survey("12 34 567 890"), (Survey{true, false}));
    EXPECT_EQ(survey("caf\xc3\xa9 1234"), (Survey{false, false}));
}

} // namespace
} // namespace mirelo::detail::ascii
