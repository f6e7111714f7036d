// SPDX-License-Identifier: MIT
// A code row's tooltip: which application's banner held the code, however it names itself.
#include "app/OTPRow.h"

#include <QTextBoundaryFinder>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace mirelo::test {
namespace {

// The tooltip as a reader sees it (it is rich text).
QString shownTooltip(const OTPRow& row) {
    QTextDocument document;
    document.setHtml(row.toolTip());
    return document.toPlainText();
}

qsizetype characters(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1) {
        ++count;
    }
    return count;
}

TEST(OTPRow, TheTooltipSaysWhichApplicationTheCodeCameFrom) {
    const std::string sixtyOne(61, 'a');
    // "é" as e and a combining accent: one character of two code points.
    std::string accented;
    for (int i = 0; i < 70; ++i) {
        accented += "e\xcc\x81";
    }
    struct Case {
        const char* name;
        std::string application;
        QString want; // the tooltip as shown; empty: none
    };
    const Case kCases[] = {
        {"unknown", "", ""},
        {"a plain name", "Westmoor Bank", "From Westmoor Bank"},
        {"markup is shown as written", "<b>Bank</b> &amp;", "From <b>Bank</b> &amp;"},
        {"on one line", "Chat\nline two\t x", "From Chat line two x"},
        {"sixty characters are kept", std::string(60, 'a'), "From " + QString(60, 'a')},
        {"longer ones are cut", sixtyOne, "From " + QString(59, 'a') + QChar(0x2026)},
        {"never inside a character", accented,
         "From " + QString::fromUtf8("e\xcc\x81").repeated(59) + QChar(0x2026)},
        {"invalid UTF-8", "Bank \xff\xfe\xc0", "From Bank \ufffd\ufffd\ufffd"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const OTPRow row(OTPEntry::make("482913", "Notification", {}, c.application), [] {});
        EXPECT_EQ(shownTooltip(row), c.want);
        EXPECT_EQ(row.accessibleDescription(), c.want);
    }
}

TEST(OTPRow, AHugeNameIsShownCut) {
    const OTPRow row(OTPEntry::make("482913", "Notification", {}, std::string(10'000, 'x')), [] {});
    EXPECT_EQ(characters(shownTooltip(row)), 5 + 60);
}

} // namespace
} // namespace mirelo::test
