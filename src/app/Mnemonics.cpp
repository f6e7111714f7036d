// SPDX-License-Identifier: MIT
#include "app/Mnemonics.h"

#include <QSet>

#include <optional>

namespace mirelo {
namespace {

// Where the label's mnemonic goes: a word's first letter first, then any letter.
std::optional<qsizetype> freeLetter(const QString& text, const QSet<QChar>& taken) {
    // Characters are compared in lower case, so 'S' and 's' count as one mnemonic; digits qualify
    // too, while '&', spaces and punctuation never do.
    const auto isFree = [&](qsizetype i) {
        return text[i].isLetterOrNumber() && !taken.contains(text[i].toLower());
    };
    // Example with "Save" then "Save As": the first takes 's' at 0; for the second, 'S' at 0 is
    // taken and the word start 'A' at 5 is free, giving "Save &As".
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool wordStart = i == 0 || !text[i - 1].isLetterOrNumber();
        if (wordStart && isFree(i)) {
            return i;
        }
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isFree(i)) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace

QStringList withMnemonics(const QStringList& texts) {
    QSet<QChar> taken;
    QStringList marked;
    marked.reserve(texts.size());
    for (const QString& text : texts) {
        const std::optional<qsizetype> letter = freeLetter(text, taken);
        QString result;
        result.reserve(text.size() + 2);
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (letter && i == *letter) {
                result += QLatin1Char('&');
                taken.insert(text[i].toLower());
            }
            result += text[i];
            // An '&' in the text is doubled so Qt shows it literally instead of reading it as a
            // marker.
            if (text[i] == QLatin1Char('&')) {
                result += QLatin1Char('&');
            }
        }
        marked.append(result);
    }
    return marked;
}

} // namespace mirelo
