// SPDX-License-Identifier: MIT
#include "detection/OTPExtractor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace mirelo {
namespace {

// One table line. language is the file's stem, line is its 1-based line number in that file, and
// an empty want means the text holds no code.
struct Row {
    std::string language;
    int line;
    std::optional<std::string> want;
    std::string text;
};

// `expected<TAB>text` per line, `-` for no code, `\n` for a line break inside the text; one file
// per language, named for it.
std::vector<Row> readTables(const std::filesystem::path& folder) {
    std::vector<Row> rows;
    // Only the folder's own entries are read, without recursing, in the iterator's unspecified
    // order. The per-language map sorts the results anyway.
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.path().extension() != ".tsv") {
            continue;
        }
        std::ifstream in(file.path());
        std::string line;
        // The count includes skipped lines, so a reported line number points at the right line of
        // the file.
        for (int number = 1; std::getline(in, line); ++number) {
            if (line.empty() || line.starts_with('#')) {
                continue;
            }
            // Only the first tab splits the line, so later tabs stay in the text.
            const size_t tab = line.find('\t');
            if (tab == std::string::npos) {
                // Marks the test failed but keeps reading, so every malformed line is reported.
                ADD_FAILURE() << file.path() << ":" << number << ": no tab";
                continue;
            }
            // The language is the file name without ".tsv": "de.tsv" gives "de".
            Row row{file.path().stem().string(), number, std::nullopt, {}};
            if (const std::string want = line.substr(0, tab); want != "-") {
                row.want = want;
            }
            const std::string text = line.substr(tab + 1);
            // Only a backslash followed by 'n' turns into a line break: `a\nb` gives a, a newline,
            // b. Any other backslash, a trailing one included, is kept.
            for (size_t i = 0; i < text.size(); ++i) {
                if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
                    row.text.push_back('\n');
                    ++i;
                } else {
                    row.text.push_back(text[i]);
                }
            }
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

// With 10 rows holding codes, 9 answered and 8 right, precision is 8/9 and recall is 8/10. An
// answer on a row with no code counts as answered but never as right. A zero denominator scores
// 1.0, so a language with no codes cannot fail recall.
struct Score {
    int rows = 0;
    int codes = 0;    // rows that hold a code
    int answered = 0; // rows where a code was returned
    int right = 0;    // returned codes that are the row's code
    double precision() const { return answered == 0 ? 1.0 : double(right) / answered; }
    double recall() const { return codes == 0 ? 1.0 : double(right) / codes; }
};

struct Report {
    std::map<std::string, Score> byLanguage;
    Score all;
    // One line per row whose answer differs from the table.
    std::string mistakes;
};

Report measure(const std::vector<Row>& rows) {
    Report report;
    for (const Row& row : rows) {
        const std::optional<std::string> got = extractOTPWide(row.text);
        // Each row is counted twice: once under its language and once in the total.
        for (Score* s : {&report.byLanguage[row.language], &report.all}) {
            ++s->rows;
            s->codes += row.want ? 1 : 0;
            s->answered += got ? 1 : 0;
            // Counts only when a code was returned and equals the wanted one.
            s->right += got && got == row.want ? 1 : 0;
        }
        // This catches three cases: a missed code, a wrong code, and a code found where none is
        // wanted. Each is written as, for example, "de.tsv:12 want 482913 got -".
        if (got != row.want) {
            report.mistakes += row.language + ".tsv:" + std::to_string(row.line) + " want " +
                               row.want.value_or("-") + " got " + got.value_or("-") + "\n";
        }
    }
    return report;
}

std::string describe(const Report& report) {
    std::ostringstream out;
    // Three significant digits in the default float format, so 99.1234 prints as 99.1.
    out.precision(3);
    for (const auto& [language, s] : report.byLanguage) {
        out << language << "\trows " << s.rows << "\tprecision " << s.precision() * 100
            << " %\trecall " << s.recall() * 100 << " %\n";
    }
    out << "all\trows " << report.all.rows << "\tprecision " << report.all.precision() * 100
        << " %\trecall " << report.all.recall() * 100 << " %\n";
    return out.str();
}

// The folder holding the table folders, taken from MIRELO_WIDE_TABLES.
const std::filesystem::path kTables = MIRELO_WIDE_TABLES;

// The shapes codes come in and the numbers that only look like codes, one rule each.
TEST(WideExtractor, ShapesAndLookAlikes) {
    struct Case {
        const char* name;
        const char* text;
        std::optional<std::string> want;
    };
    const Case kCases[] = {
        {"Arabic-Indic digits", "رمز التحقق: ٤٨٢٩١٣", "482913"},
        {"Persian digits", "کد تایید شما: ۴۸۲۹۱۳", "482913"},
        {"full-width digits", "認証コード：４８２９１３", "482913"},
        {"Devanagari digits", "आपका ओटीपी ४८२९१३ है", "482913"},
        {"split by a hyphen", "Your code: 318-402", "318402"},
        {"split by blanks, before its keyword", "731 904 is your code", "731904"},
        {"pairs", "Code 12 34 56", "123456"},
        {"letters and digits", "Your sign-in code: A7K2Q9", "A7K2Q9"},
        {"letters and digits, split", "Your code is KQ7-29X", "KQ729X"},
        {"small letters are a word, not a code", "Your code is a7k2q9", std::nullopt},
        {"a word with a number", "Use code SAVE20NOW at checkout", std::nullopt},
        {"brackets", "【云帆银行】验证码『482913』，5分钟内有效", "482913"},
        {"a chat's bold", "*331902* adalah kode verifikasi Anda", "331902"},
        {"split unevenly by a hyphen", "SMS kod: 3306-19", "330619"},
        {"a word of a web address is no veto", "tickets.example.com: your code is 4821", "4821"},
        {"on the next line", "Your code:\n482913", "482913"},
        {"glued to a word without spaces", "验证码是482913", "482913"},
        {"glued to a Latin word", "Your code is X482913y", std::nullopt},
        {"the code nearest its keyword", "Order 48291375 shipped. Verification code: 739204",
         "739204"},
        {"G- form without any keyword", "G-582017", "582017"},
        {"a sender's number before the keyword", "Messages 38012 Your code is 602913", "602913"},
        {"a date", "Your code expires on 12.03.2025", std::nullopt},
        {"a time", "Your code 1430 expires at 14:30", "1430"},
        {"a year far from its keyword", "Your code arrived. Happy new year 2025 everyone",
         std::nullopt},
        {"an amount", "Code for your payment of $1,250.00", std::nullopt},
        {"an amount in words", "Код для оплаты: 4999 руб", std::nullopt},
        {"a phone number", "Call +44 7700 900123 if you did not ask for this code", std::nullopt},
        {"a phone number, then the code", "+7 958 100-22-31 731904 — ваш код для входа", "731904"},
        {"a national phone number", "Questions about your code? Call 0300 123 4567", std::nullopt},
        {"a card ending", "Code sent for the card ending 4417", std::nullopt},
        {"a masked account", "Your code was sent for account ...5521", std::nullopt},
        {"an order number", "Your verification code for order #482913", std::nullopt},
        {"an order number, no code beside it", "Verification code sent. Order 48291375 ships",
         std::nullopt},
        {"a shop whose name holds such a word", "Váš ověřovací kód pro Jízdenkomat je 4617",
         "4617"},
        {"a short code to reply to", "Codes on the way! Reply STOP to 72975", std::nullopt},
        {"a door code", "The door code is 4821", std::nullopt},
        {"a Wi-Fi password", "Wi-Fi password: 48291375", std::nullopt},
        {"a meeting passcode", "Meeting ID: 845 2210 9931\nPasscode: 519203", std::nullopt},
        {"a parcel locker", "Your parcel is in locker 12. Pickup code: 604218", std::nullopt},
        {"a code for the driver", "Share OTP 4821 with your delivery agent", std::nullopt},
        {"a payment confirmed by a code", "Use 482913 to confirm your payment of EUR 45.00",
         "482913"},
        {"one digit repeated", "Your code is 111111", std::nullopt},
        {"too long", "Your code is 48291375012", std::nullopt},
    };
    // Names the case in any failure, since the texts alone are hard to tell apart.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(extractOTPWide(c.text), c.want);
    }
}

// Whatever arrives, the answer is a code in the text or nothing, and one answer per text.
TEST(WideExtractor, BadInput) {
    EXPECT_EQ(extractOTPWide(""), std::nullopt);
    // Stray bytes that are not UTF-8, before the code and after it, must not keep the code from
    // being found.
    EXPECT_EQ(extractOTPWide("Your code is \xFF\xFE 482913 \xC3"), "482913");
    // A UTF-8 encoded surrogate and a sequence beyond U+10FFFF surround the keyword and the code.
    EXPECT_EQ(extractOTPWide("\xED\xA0\x80 code 4821\xF4\x90\x80\x80"), "4821");

    // A megabyte full of keywords and numbers: read in one pass, the first nearest code wins.
    std::string keywords;
    // The fragment is repeated until the text reaches one mebibyte. The expected answer is the
    // first 4821.
    while (keywords.size() < (size_t{1} << 20)) {
        keywords += "code 4821 otp 73 ";
    }
    EXPECT_EQ(extractOTPWide(keywords), "4821");
    // A mebibyte of one repeated digit after a keyword must give nothing.
    const std::string digits(size_t{1} << 20, '7');
    EXPECT_EQ(extractOTPWide("code " + digits), std::nullopt);
    // Two-digit groups are joined in the "pairs" case, but a run of them this long must still give
    // nothing.
    std::string groups = "code";
    while (groups.size() < (size_t{1} << 20)) {
        groups += " 12";
    }
    EXPECT_EQ(extractOTPWide(groups), std::nullopt);
}

// Our own table: banners in two dozen languages, codes and messages that only look like them.
TEST(WideExtractor, FindsNearlyEveryCodeAndNothingElseInEachLanguage) {
    const Report report = measure(readTables(kTables / "wide"));
    // The scores and mistakes are always printed, so the per-language figures show even when the
    // test passes.
    std::cout << describe(report) << report.mistakes;
    // An empty folder would leave no languages and let the loop pass, so the test first demands at
    // least twenty.
    ASSERT_GE(report.byLanguage.size(), 20u);
    for (const auto& [language, s] : report.byLanguage) {
        // Languages with fewer than ten rows are skipped: with nine rows, one wrong answer would
        // already drop precision to 8/9.
        if (s.rows < 10) {
            continue;
        }
        EXPECT_GE(s.precision(), 0.99) << language;
        EXPECT_GE(s.recall(), 0.95) << language;
    }
}

// Two more tables, each written apart from the recognizer and from each other, in other styles:
// messier texts, senders and mail previews, more numbers that are not codes.
TEST(WideExtractor, HoldsUpOnTablesWrittenApart) {
    // These tables are judged only on their totals, and against lower thresholds than the
    // per-language ones.
    for (const char* table : {"wide-b", "wide-c", "wide-d"}) {
        SCOPED_TRACE(table);
        const Report report = measure(readTables(kTables / table));
        std::cout << table << "\n" << describe(report) << report.mistakes;
        EXPECT_GE(report.all.precision(), 0.97);
        EXPECT_GE(report.all.recall(), 0.90);
    }
}

} // namespace
} // namespace mirelo
