// SPDX-License-Identifier: MIT
// The translation files as the build compiles them: one for each language, every text
// translated (the texts waiting for their source too), as many plural forms as the language has,
// and every placeholder of a source kept in its translation.
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace mirelo::test {
namespace {

// One `<message>` of a .ts file. `type` is copied from its `<translation>` element's `type`
// attribute. `translations` holds that element's text for a plain message, or one entry per
// `<numerusform>` child for a plural one.
struct Message {
    std::string context;
    std::string source;
    bool numerus = false;
    std::string type;                      // "", "unfinished", "vanished", "obsolete"
    std::vector<std::string> translations; // one, or the plural forms
};

// `error` stays empty when the file opened and parsed without fault. `language` comes from the
// `language` attribute of the `TS` root element.
struct TranslationFile {
    std::string language;
    std::vector<Message> messages;
    std::string error;
};

// Reads the file as a single pass over XML tokens. The last `<name>` seen is the context of every
// message after it. `message` is refilled from each `<message>` start and copied into the list at
// its end tag.
TranslationFile read(const QString& path) {
    TranslationFile file;
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly)) {
        file.error = "cannot open " + path.toStdString();
        return file;
    }
    QXmlStreamReader xml(&input);
    std::string context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        // Among non-start tokens only `</message>` matters. Elements read whole by
        // `readElementText` below never show their end tag here, because that call consumes it.
        if (!xml.isStartElement()) {
            if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
                file.messages.push_back(message);
            }
            continue;
        }
        const auto name = xml.name();
        if (name == QLatin1String("TS")) {
            file.language =
                xml.attributes().value(QLatin1String("language")).toString().toStdString();
        } else if (name == QLatin1String("name")) {
            context = xml.readElementText().toStdString();
        } else if (name == QLatin1String("message")) {
            // Reset, so the previous message's translations and type do not carry over into this
            // one.
            message = Message();
            message.context = context;
            message.numerus =
                xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (name == QLatin1String("source")) {
            message.source = xml.readElementText().toStdString();
        } else if (name == QLatin1String("translation")) {
            message.type = xml.attributes().value(QLatin1String("type")).toString().toStdString();
            // For a plural message the `<translation>` element holds `<numerusform>` children.
            // Leaving it unread lets the loop go on into those children, which the branch below
            // collects.
            if (!message.numerus) {
                message.translations.push_back(xml.readElementText().toStdString());
            }
        } else if (name == QLatin1String("numerusform")) {
            message.translations.push_back(xml.readElementText().toStdString());
        }
    }
    // A parse error makes `atEnd()` true and so ends the loop. Messages read up to that point stay
    // in the result, but the caller stops at `error` anyway.
    if (xml.hasError()) {
        file.error = xml.errorString().toStdString();
    }
    return file;
}

// The placeholders of a text, %1 to %99 and %n (also as %Ln), each once.
std::multiset<std::string> placeholders(const std::string& text) {
    // Matches once at each position, taking at most two digits. For example, "%123" yields "%12",
    // and "%L1 of %n" yields {"%L1", "%n"}. Because "%L1" and "%1" are different strings, a
    // translation must keep the localized form as well. A placeholder used twice is counted twice.
    static const QRegularExpression kPlaceholder(QStringLiteral("%L?(n|[1-9][0-9]?)"));
    std::multiset<std::string> found;
    auto matches = kPlaceholder.globalMatch(QString::fromStdString(text));
    while (matches.hasNext()) {
        found.insert(matches.next().captured().toStdString());
    }
    return found;
}

TEST(TranslationFilesTest, EveryTextIsTranslatedWithItsPlaceholdersAndPluralForms) {
    // The plural forms each language has in Qt's rules (QTranslator picks among them).
    const std::map<std::string, size_t> kPluralForms = {
        {"de", 2}, {"es", 2},    {"fr", 2}, {"it", 2}, {"ja", 1},
        {"pl", 3}, {"pt_BR", 2}, {"ru", 3}, {"tr", 1}, {"zh_CN", 1}};
    // `MIRELO_LANGUAGES` is the build's comma-separated list of languages. The count check below
    // fails if a language is built that has no entry in `kPluralForms`.
    const QStringList languages = QStringLiteral(MIRELO_LANGUAGES).split(QLatin1Char(','));
    ASSERT_EQ(static_cast<size_t>(languages.size()), kPluralForms.size());
    size_t english = 0;
    for (const QString& language : languages) {
        SCOPED_TRACE(language.toStdString());
        const TranslationFile file =
            read(QStringLiteral(MIRELO_SOURCE_DIR "/translations/mirelo_%1.ts").arg(language));
        ASSERT_EQ(file.error, "");
        EXPECT_EQ(file.language, language.toStdString());
        ASSERT_TRUE(kPluralForms.contains(file.language));
        // The first file's message count becomes the reference, and every later file must match
        // it.
        english = english == 0 ? file.messages.size() : english;
        EXPECT_EQ(file.messages.size(), english) << "every file translates the same texts";
        for (const Message& message : file.messages) {
            SCOPED_TRACE(message.context + ": " + message.source);
            // Only "unfinished" and "obsolete" fail here; an empty type and "vanished" pass.
            EXPECT_NE(message.type, "unfinished");
            EXPECT_NE(message.type, "obsolete");
            // A plural message must have exactly as many forms as the language. For example, a
            // numerus message in "pl" needs 3 forms and one in "ja" needs 1. A non-plural message
            // needs exactly one translation.
            EXPECT_EQ(message.translations.size(),
                      message.numerus ? kPluralForms.at(file.language) : 1);
            for (const std::string& translation : message.translations) {
                EXPECT_NE(translation, "");
                // The comparison is between multisets, so order is free: "%2 of %1" matches a
                // source "%1 of %2". A dropped or extra placeholder fails the check.
                EXPECT_EQ(placeholders(translation), placeholders(message.source)) << translation;
            }
        }
    }
}

} // namespace
} // namespace mirelo::test
