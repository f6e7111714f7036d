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
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.path().extension() != ".tsv") {
            continue;
        }
        std::ifstream in(file.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (line.empty() || line.starts_with('#')) {
                continue;
            }
            const size_t tab = line.find('\t');
            if (tab == std::string::npos) {
                ADD_FAILURE() << file.path() << ":" << number << ": no tab";
                continue;
            }
            Row row{file.path().stem().string(), number, std::nullopt, {}};
            if (const std::string want = line.substr(0, tab); want != "-") {
                row.want = want;
            }
            const std::string text = line.substr(tab + 1);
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
    std::string mistakes;
};

Report measure(const std::vector<Row>& rows) {
    Report report;
    for (const Row& row : rows) {
        const std::optional<std::string> got = extractOTPWide(row.text);
        for (Score* s : {&report.byLanguage[row.language], &report.all}) {
            ++s->rows;
            s->codes += row.want ? 1 : 0;
            s->answered += got ? 1 : 0;
            s->right += got && got == row.want ? 1 : 0;
        }
        if (got != row.want) {
            report.mistakes += row.language + ".tsv:" + std::to_string(row.line) + " want " +
                               row.want.value_or("-") + " got " + got.value_or("-") + "\n";
        }
    }
    return report;
}

std::string describe(const Report& report) {
    std::ostringstream out;
    out.precision(3);
    for (const auto& [language, s] : report.byLanguage) {
        out << language << "\trows " << s.rows << "\tprecision " << s.precision() * 100
            << " %\trecall " << s.recall() * 100 << " %\n";
    }
    out << "all\trows " << report.all.rows << "\tprecision " << report.all.precision() * 100
        << " %\trecall " << report.all.recall() * 100 << " %\n";
    return out.str();
}

const std::filesystem::path kTables = MIRELO_WIDE_TABLES;

// Our own table: banners in two dozen languages, codes and messages that only look like them.
TEST(WideExtractor, FindsNearlyEveryCodeAndNothingElseInEachLanguage) {
    const Report report = measure(readTables(kTables / "wide"));
    std::cout << describe(report) << report.mistakes;
    ASSERT_GE(report.byLanguage.size(), 20u);
    for (const auto& [language, s] : report.byLanguage) {
        if (s.rows < 10) {
            continue;
        }
        EXPECT_GE(s.precision(), 0.99) << language;
        EXPECT_GE(s.recall(), 0.95) << language;
    }
}

// A second table, written apart and not tuned on: how the recognizer does on banners it has not
// seen.
TEST(WideExtractor, HoldsUpOnBannersItWasNotTunedOn) {
    const Report report = measure(readTables(kTables / "wide-unseen"));
    std::cout << describe(report) << report.mistakes;
    EXPECT_GE(report.all.precision(), 0.97);
    EXPECT_GE(report.all.recall(), 0.90);
}

} // namespace
} // namespace mirelo
