// SPDX-License-Identifier: MIT
#include "detection/OTPExtractor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace mirelo {
namespace {

// Several threads make their first calls at the same moment, so the one-time set-up of the
// shared patterns, and of the wider recognizer's tables, is raced too. Run under ThreadSanitizer by
// the test command.
TEST(OTPExtractorThreads, ConcurrentCallsAgreeWithSequentialOnes) {
    struct Sample {
        std::string text;
        std::optional<std::string> want;
        Recognition recognition = Recognition::Standard;
    };
    const std::vector<Sample> samples = {
        {"Your verification code is 482913", "482913"},
        {"Your order 482913 has shipped", std::nullopt},
        {"Bestätigungscode: 318-402", "318402", Recognition::Wide},
        {"G-739204", "739204"},
        {"Card 4821 is your code", std::nullopt},
        {"ваш код: ٤٨٢٩١٣", "482913", Recognition::Wide},
        {"\u9A8C\u8BC1\u7801\uFF1A551902", "551902"},
        {"Use 4821 or 7392 to sign in", "4821"},
    };
    constexpr int kThreads = 6;
    constexpr int kRounds = 200;
    std::latch start(kThreads);
    std::atomic<int> mismatches = 0;
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int round = 0; round < kRounds; ++round) {
                const Sample& s = samples[static_cast<size_t>(t + round) % samples.size()];
                if (extractOTP(s.text, s.recognition) != s.want) {
                    ++mismatches;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(mismatches.load(), 0);
}

} // namespace
} // namespace mirelo
