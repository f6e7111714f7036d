// How long the code extractor takes on the texts it meets: banner sets of 100 to 200
// characters, texts stopped by the veto, texts without any keyword, and very long texts.
//
//   build/release/bench/extractor_bench

#include "detection/OTPExtractor.h"
#include "detection/OTPPatterns.h"

#include <benchmark/benchmark.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Banner sets as the watcher hands them over: app name, summary and body joined with blanks.
// (A device or sender named "Phone" would veto these: "phone" is a context word.)
const std::vector<std::string> kCodeBanners = {
    "Messages Bank of Westmoor Your Westmoor verification code is 482913. Never share this "
    "code with anyone, not even with our staff.",
    "KDE Connect Pixel 8 From +44 7700 900123: 739204 is your sign-in code for Lumen. It "
    "expires in 10 minutes.",
    "Thunderbird New mail from Parcelhub Security Use 551902 to verify your new email. If "
    "you did not ask for this, ignore this message.",
    "GSConnect Pixel 8 Tu c\u00F3digo de verificaci\u00F3n de Mercurio es 208374. No lo compartas "
    "con nadie.",
    "Signal Alex \u9A8C\u8BC1\u7801\uFF1A640215\uFF0C5\u5206\u949F\u5185\u6709\u6548\uFF0C"
    "\u8BF7\u52FF\u6CC4\u9732\u7ED9\u4ED6\u4EBA\u3002",
    "Element Cloudbox G-318274 is your Cloudbox verification code. Do not forward it to "
    "anyone who asks for it.",
    "Evolution Inbox Your one-time code for the Northwind portal: 90417723 (valid for 5 "
    "minutes).",
    "Chromium accounts.example.org Your login code is 6620 \u2014 enter it on the sign-in "
    "page to continue.",
};

const std::vector<std::string> kVetoedBanners = {
    "Messages Parcelhub Your order 4829137 has shipped and will arrive on Tuesday. Track it "
    "in the app under My parcels.",
    "KDE Connect Pixel 8 From Northwind Bank: a payment of 129.40 EUR to Lumen Energy was "
    "made from your account ending 4821.",
    "Thunderbird Dentist Reminder: your appointment on 12 March at 09:30. Reply C to "
    "confirm or call us to change it.",
    "GSConnect Phone Your delivery to the address 14 Mill Lane is on its way; tracking "
    "number 7730 1123 9981.",
};

const std::vector<std::string> kPlainBanners = {
    "Signal Alex Are we still on for 1930 tonight? I can bring the board games and something "
    "to eat if you like.",
    "Element Team room Sam: the build on main is green again, thanks everyone for looking at "
    "it so quickly this morning.",
    "Thunderbird Weekly digest Twelve new posts in the forum this week, three of them about "
    "the 2024 release plans.",
    "KDE Connect Pixel 8 Battery low: 15 % remaining. Connect the charger to keep your phone "
    "running through the day.",
};

void runTexts(benchmark::State& state, const std::vector<std::string>& texts) {
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mirelo::extractOTP(texts[i]));
        i = (i + 1) % texts.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_CodeBanner(benchmark::State& state) {
    runTexts(state, kCodeBanners);
}
void BM_VetoedBanner(benchmark::State& state) {
    runTexts(state, kVetoedBanners);
}
void BM_BannerWithoutKeyword(benchmark::State& state) {
    runTexts(state, kPlainBanners);
}

// What the extractor would cost if it compiled its four patterns on every call.
void BM_CodeBannerCompilingEachCall(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) {
        for (std::u16string_view p :
             {mirelo::patterns::kKeyword, mirelo::patterns::kCandidate,
              mirelo::patterns::kCandidatePrefixReject, mirelo::patterns::kGoogleStyle}) {
            UParseError where{};
            UErrorCode status = U_ZERO_ERROR;
            std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(
                icu::UnicodeString(false, p.data(), static_cast<int32_t>(p.size())),
                UREGEX_CASE_INSENSITIVE, where, status));
            benchmark::DoNotOptimize(compiled.get());
        }
        benchmark::DoNotOptimize(mirelo::extractOTP(kCodeBanners[i]));
        i = (i + 1) % kCodeBanners.size();
    }
    state.SetItemsProcessed(state.iterations());
}

// A long mail body with numbers and keywords far apart, the code at the very end.
std::string longText(size_t bytes) {
    const std::string chunk = "Lorem ipsum 2024 dolor sit amet, code consectetur 1234567890 "
                              "adipiscing elit \u00E9t\u00E9 \u9A8C\u8BC1 "
                              "....................................................... ";
    std::string text;
    text.reserve(bytes + chunk.size());
    while (text.size() < bytes) {
        text += chunk;
    }
    text += " Your code is 482913";
    return text;
}

void BM_LongText(benchmark::State& state) {
    const std::string text = longText(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(mirelo::extractOTP(text));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_CodeBanner);
BENCHMARK(BM_VetoedBanner);
BENCHMARK(BM_BannerWithoutKeyword);
BENCHMARK(BM_CodeBannerCompilingEachCall);
BENCHMARK(BM_LongText)
    ->RangeMultiplier(2)
    ->Range(128 << 10, 1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
