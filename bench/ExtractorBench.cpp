// SPDX-License-Identifier: MIT
// How long the code extractor takes on the texts it meets: banner sets of 100 to 200
// characters, texts stopped by the veto, texts without any keyword, and very long texts; and a
// realistic mix of them, whole and split into its ASCII and its other texts, through the fast
// paths and through the ICU reference path; and the wider recognizer on the same texts.
//
//   build/release/bench/extractor_bench --benchmark_repetitions=3

#include "detection/OTPExtractor.h"
#include "detection/OTPExtractorDetail.h"
#include "detection/OTPPatterns.h"

#include <benchmark/benchmark.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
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

// Banners whose digit runs stand beside order, payment, appointment and delivery wording, so
// BM_VetoedBanner times the texts the extractor's veto turns down.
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

// Banners that carry numbers (a time, a year, a percentage) but no code keyword, for the path
// where no keyword is found.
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

// A realistic mix: codes in several languages, vetoed and plain banners, chat messages and a
// few awkward texts, as app name, summary and body joined with blanks. About half are plain
// ASCII; the others hold accents, other scripts, typographic punctuation or emoji.
const std::vector<std::string> kMixedBanners = [] {
    // The mix starts from copies of the three fixed sets: 8 code, 4 vetoed and 4 plain banners, 16
    // texts before the 24 below are added, 40 in all.
    std::vector<std::string> texts = kCodeBanners;
    texts.insert(texts.end(), kVetoedBanners.begin(), kVetoedBanners.end());
    texts.insert(texts.end(), kPlainBanners.begin(), kPlainBanners.end());
    const std::vector<std::string> more = {
        "Messages +1 555 0100 Your Lumen login code: 5820. Don't share it with anyone.",
        "Authenticator Northwind 2FA code 731904 for alex@example.org, valid for 30 seconds.",
        "Messages Westmoor Bank Your passcode is 118274. We will never call you to ask for it.",
        "Thunderbird Lumen Use 4821 or 7392 to sign in to your Lumen account on a new device.",
        "Messages Cloudbox Card ending in 4821 was used. Your code is 7392 if this was you.",
        "Signal Sam Use 482913 to log in? No, I think the password is still the old one.",
        "Element Team room Release 2.4.1 is out: 1284 commits, 96 contributors, see the notes.",
        "KDE Connect Pixel 8 From +44 7700 900123: Your delivery is scheduled for 14:00-16:00.",
        "Messages Sparkasse Ihr Code f\u00FCr die Anmeldung lautet 583021. Geben Sie ihn "
        "nicht weiter.",
        "GSConnect Pixel 8 Votre code de v\u00E9rification est 274910. Il expire dans 10 "
        "minutes.",
        "Messages Mercurio Seu c\u00F3digo de verifica\u00E7\u00E3o \u00E9 602913. N\u00E3o o "
        "compartilhe.",
        "Messages Banca Il tuo codice OTP \u00E8 845120, valido per 5 minuti.",
        "KDE Connect Pixel 8 \u0412\u0430\u0448 \u043A\u043E\u0434 "
        "\u043F\u043E\u0434\u0442\u0432\u0435\u0440\u0436\u0434\u0435\u043D\u0438\u044F: "
        "739105. \u041D\u0438\u043A\u043E\u043C\u0443 \u043D\u0435 "
        "\u0441\u043E\u043E\u0431\u0449\u0430\u0439\u0442\u0435 \u0435\u0433\u043E.",
        "LINE Lumen \u8A8D\u8A3C\u30B3\u30FC\u30C9\uFF1A583920 \u3053\u306E\u30B3\u30FC\u30C9"
        "\u3092\u4ED6\u4EBA\u306B\u6559\u3048\u306A\u3044\u3067\u304F\u3060\u3055\u3044\u3002",
        "Messages \uC778\uC99D\uBC88\uD638 [482019]\uB97C \uC785\uB825\uD574\uC8FC\uC138\uC694.",
        "Messages \u0631\u0645\u0632 \u0627\u0644\u062A\u062D\u0642\u0642 \u0627\u0644\u062E"
        "\u0627\u0635 \u0628\u0643 \u0647\u0648 482913",
        "Messages Twoj kod weryfikacyjny to 582910. Nie udost\u0119pniaj go nikomu.",
        "Slack Northwind Your confirmation code is 482-913 \u2013 don\u2019t share it.",
        "Signal Mum \U0001F389 Happy birthday! Call me at 1930? Love you \U0001F600",
        "Signal L\u00E9a On se voit \u00E0 19h30 ? J\u2019apporte le dessert \U0001F60A",
        "Messages Parcelhub Your order #302-4829137 has shipped \u2026 track it in the app.",
        "Thunderbird Lumen Energy Your invoice for M\u00E4rz: 84,20 \u20AC, payment due on "
        "2025-04-01.",
        "Messages Cloudbox \u9A8C\u8BC1\u7801\u662F482913\uFF0C\u8BF7\u52FF\u544A\u8BC9\u4ED6"
        "\u4EBA\u3002",
        "Messages \u00DCberweisung 2500 \u20AC an K. M\u00FCller \u2014 Best\u00E4tigungscode "
        "718293",
    };
    // Appending keeps the order code, vetoed, plain, then these, and runTexts walks kMixedBanners
    // in exactly that order.
    texts.insert(texts.end(), more.begin(), more.end());
    return texts;
}();

// Each byte of a UTF-8 multibyte sequence has its high bit set, so one accent, CJK character or
// emoji makes this false. An empty string counts as ASCII, since all_of holds on an empty range.
bool isASCII(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// copy_if keeps the mix's order, and each text passes exactly one of the two predicates, so the
// two subsets split kMixedBanners with no text lost or repeated.
std::vector<std::string> mixedBannersWhere(bool ascii) {
    std::vector<std::string> texts;
    std::copy_if(kMixedBanners.begin(), kMixedBanners.end(), std::back_inserter(texts),
                 [&](const std::string& t) { return isASCII(t) == ascii; });
    return texts;
}

// Within one translation unit, globals are initialised in declaration order, so kMixedBanners is
// built before these two read it. Moved above it, they would read a vector not yet built.
const std::vector<std::string> kASCIIBanners = mixedBannersWhere(true);
const std::vector<std::string> kNonASCIIBanners = mixedBannersWhere(false);

using Extractor = std::optional<std::string> (*)(std::string_view);

// One item is one text; the texts are taken in turn.
void runTexts(benchmark::State& state, const std::vector<std::string>& texts,
              Extractor extract = mirelo::extractOTP) {
    // Each iteration feeds the next text and wraps at the end. With the 4 vetoed banners the calls
    // take texts 0, 1, 2, 3, 0, …, so the time per item is an average over the set. `texts` must
    // not be empty, since the index wraps modulo its size.
    size_t i = 0;
    for (auto _ : state) {
        // DoNotOptimize keeps the returned optional alive, so the compiler cannot drop a call
        // whose result is otherwise unused.
        benchmark::DoNotOptimize(extract(texts[i]));
        i = (i + 1) % texts.size();
    }
    // One item is one call, so items per second reads as texts per second.
    state.SetItemsProcessed(state.iterations());
    // Shows in the report how many different texts the average covers.
    state.counters["texts"] = static_cast<double>(texts.size());
}

// Only the eight banners that hold a code, the path that ends with a code found.
void BM_CodeBanner(benchmark::State& state) {
    runTexts(state, kCodeBanners);
}
void BM_VetoedBanner(benchmark::State& state) {
    runTexts(state, kVetoedBanners);
}
void BM_BannerWithoutKeyword(benchmark::State& state) {
    runTexts(state, kPlainBanners);
}

// The three sets, each through extractOTP and through the ICU-only reference path.
void BM_Mixed(benchmark::State& state) {
    runTexts(state, kMixedBanners);
}
// The same 40 texts as BM_Mixed, so the gap per item between the two is what extractOTP's fast
// paths save over the ICU-only path.
void BM_Mixed_Reference(benchmark::State& state) {
    runTexts(state, kMixedBanners, mirelo::detail::extractOTPReference);
}
// The ASCII half of the mix, where the fast paths can skip ICU; compare with BM_ASCII_Reference.
void BM_ASCII(benchmark::State& state) {
    runTexts(state, kASCIIBanners);
}
void BM_ASCII_Reference(benchmark::State& state) {
    runTexts(state, kASCIIBanners, mirelo::detail::extractOTPReference);
}
// The other half (accents, other scripts, typographic punctuation, emoji), paired with
// BM_NonASCII_Reference.
void BM_NonASCII(benchmark::State& state) {
    runTexts(state, kNonASCIIBanners);
}
void BM_NonASCII_Reference(benchmark::State& state) {
    runTexts(state, kNonASCIIBanners, mirelo::detail::extractOTPReference);
}

// The wider recognizer, which the user may turn on, on the same sets.
void BM_Mixed_Wide(benchmark::State& state) {
    // extractOTPWide on the same mix, to set against BM_Mixed.
    runTexts(state, kMixedBanners, mirelo::extractOTPWide);
}
void BM_ASCII_Wide(benchmark::State& state) {
    runTexts(state, kASCIIBanners, mirelo::extractOTPWide);
}
void BM_NonASCII_Wide(benchmark::State& state) {
    runTexts(state, kNonASCIIBanners, mirelo::extractOTPWide);
}

// What the extractor would cost if it compiled its four patterns on every call.
void BM_CodeBannerCompilingEachCall(benchmark::State& state) {
    // Each iteration compiles the four pattern strings and then runs extractOTP as usual. The time
    // above BM_CodeBanner is therefore the cost of compiling and deleting the patterns.
    size_t i = 0;
    for (auto _ : state) {
        for (std::u16string_view p :
             {mirelo::patterns::kKeyword, mirelo::patterns::kCandidate,
              mirelo::patterns::kCandidatePrefixReject, mirelo::patterns::kGoogleStyle}) {
            // Both are reset for every pattern: an ICU call returns at once when it is handed a
            // failing status, so one failed compile would turn the later ones into no-ops.
            UParseError where{};
            UErrorCode status = U_ZERO_ERROR;
            // The read-only aliasing constructor wraps the view's UTF-16 buffer without copying
            // it; false says the buffer is not NUL-terminated. The unique_ptr deletes each pattern
            // before the next round, so deletion is timed as well.
            std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(
                icu::UnicodeString(false, p.data(), static_cast<int32_t>(p.size())),
                UREGEX_CASE_INSENSITIVE, where, status));
            benchmark::DoNotOptimize(compiled.get());
        }
        // The same walk through kCodeBanners as BM_CodeBanner, so the two differ only by the
        // compiles.
        benchmark::DoNotOptimize(mirelo::extractOTP(kCodeBanners[i]));
        i = (i + 1) % kCodeBanners.size();
    }
    state.SetItemsProcessed(state.iterations());
}

// A long mail body with numbers and keywords far apart, the code at the very end.
std::string longText(size_t bytes) {
    // The filler has digit runs, the keyword "code", accented letters, CJK characters and a long
    // run of dots, so both byte kinds and near-misses recur through the whole text.
    const std::string chunk = "Lorem ipsum 2024 dolor sit amet, code consectetur 1234567890 "
                              "adipiscing elit \u00E9t\u00E9 \u9A8C\u8BC1 "
                              "....................................................... ";
    std::string text;
    // The loop stops at the first whole chunk that reaches `bytes`, so the text is at least
    // `bytes` long and overshoots by less than one chunk before the tail is added.
    text.reserve(bytes + chunk.size());
    while (text.size() < bytes) {
        text += chunk;
    }
    // The intended code comes after all the filler, at the farthest point from the start of the
    // text.
    text += " Your code is 482913";
    return text;
}

void runLongText(benchmark::State& state, Extractor extract) {
    // The text is built once, outside the timed loop, so only extraction is measured. range(0) is
    // the target size in bytes.
    const std::string text = longText(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(extract(text));
    }
    // Throughput is counted from the requested size, not from text.size(), which is a little
    // larger.
    state.SetBytesProcessed(state.iterations() * state.range(0));
    // With Complexity(oN), the library fits the times of all sizes to a linear curve in this N.
    state.SetComplexityN(state.range(0));
}
void BM_LongText(benchmark::State& state) {
    runLongText(state, mirelo::extractOTP);
}
void BM_LongText_Wide(benchmark::State& state) {
    runLongText(state, mirelo::extractOTPWide);
}

// Benchmarks run in the order they are registered here.
BENCHMARK(BM_Mixed);
BENCHMARK(BM_Mixed_Reference);
BENCHMARK(BM_ASCII);
BENCHMARK(BM_ASCII_Reference);
BENCHMARK(BM_NonASCII);
BENCHMARK(BM_NonASCII_Reference);
BENCHMARK(BM_CodeBanner);
BENCHMARK(BM_VetoedBanner);
BENCHMARK(BM_BannerWithoutKeyword);
BENCHMARK(BM_CodeBannerCompilingEachCall);
BENCHMARK(BM_Mixed_Wide);
BENCHMARK(BM_ASCII_Wide);
BENCHMARK(BM_NonASCII_Wide);
// Multiplier 2 from 128 KiB to 1 MiB gives four sizes: 131072, 262144, 524288 and 1048576 bytes.
BENCHMARK(BM_LongText_Wide)
    ->RangeMultiplier(2)
    ->Range(128 << 10, 1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_LongText)
    ->RangeMultiplier(2)
    ->Range(128 << 10, 1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

// Defines main, which reads the --benchmark_* flags (such as --benchmark_repetitions) and runs
// every benchmark registered above.
BENCHMARK_MAIN();
