// SPDX-License-Identifier: MIT
#include "detection/WideText.h"

#include "detection/Normalizers.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/ustring.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace mirelo::detail::wide {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One character read: up to three folded characters (ß folds to "ss"), none when it is left out.
struct Mapping {
    std::array<char32_t, 3> folded{};
    uint8_t count = 0;
    char32_t shown = 0;
    uint16_t flags = 0;
};

bool isFullWidthForm(UChar32 c) {
    return c >= 0xFF01 && c <= 0xFFEF;
}

bool isUnspacedScript(UChar32 c) {
    UErrorCode status = U_ZERO_ERROR;
    switch (uscript_getScript(c, &status)) {
    case USCRIPT_HAN:
    case USCRIPT_HIRAGANA:
    case USCRIPT_KATAKANA:
    case USCRIPT_HANGUL:
    case USCRIPT_BOPOMOFO:
    case USCRIPT_THAI:
    case USCRIPT_LAO:
    case USCRIPT_KHMER:
    case USCRIPT_MYANMAR:
        return true;
    default:
        // The prolonged sound mark, iteration marks and half-width kana are of no one script.
        return (c >= 0x3000 && c <= 0x9FFF) || (c >= 0xFF65 && c <= 0xFF9F);
    }
}

bool isSingleBlank(UChar32 c) {
    return c == 0x20 || c == 0xA0 || c == 0x2007 || c == 0x2009 || c == 0x202F;
}

bool isHyphen(UChar32 c) {
    return c == u'-' || (c >= 0x2010 && c <= 0x2013) || c == 0x2212 || c == 0xFE63 || c == 0xFF0D;
}

bool isLineBreak(UChar32 c) {
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Letters that people write one for another: Arabic and Persian keyboards give kaf and yeh in
// different forms, and a Vietnamese or Polish text typed without its letters' strokes still reads
// as the same words.
char32_t unifyLetters(char32_t c) {
    switch (c) {
    case 0x0643: // ARABIC LETTER KAF
        return 0x06A9;
    case 0x064A: // ARABIC LETTER YEH
    case 0x0649: // ARABIC LETTER ALEF MAKSURA
        return 0x06CC;
    case 0x0131: // dotless i: Turkish capitals fold to i, not to it
        return U'i';
    case 0x0111: // d with stroke
        return U'd';
    case 0x0142: // l with stroke
        return U'l';
    default:
        return c;
    }
}

std::u16string utf16Of(UChar32 c) {
    std::u16string s;
    if (c < 0x10000) {
        s.push_back(static_cast<char16_t>(c));
    } else {
        s.push_back(static_cast<char16_t>(0xD7C0 + (c >> 10)));
        s.push_back(static_cast<char16_t>(0xDC00 | (c & 0x3FF)));
    }
    return s;
}

// The letters of `s` without their combining marks, as code points.
template <typename F>
void forEachBaseLetter(const icu::UnicodeString& s, F&& f) {
    for (int32_t i = 0; i < s.length(); i = s.moveIndex32(i, 1)) {
        const UChar32 c = s.char32At(i);
        const auto type = static_cast<UCharCategory>(u_charType(c));
        if (type != U_NON_SPACING_MARK && type != U_ENCLOSING_MARK && type != U_FORMAT_CHAR) {
            f(c);
        }
    }
}

Mapping compute(UChar32 c) {
    Mapping m;
    const auto type = static_cast<UCharCategory>(u_charType(c));
    // Invisible, or only drawn longer (the Arabic tatweel in بـ): left out.
    if (type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_FORMAT_CHAR ||
        c == 0x0640) {
        return m;
    }
    m.count = 1;
    m.shown = static_cast<char32_t>(c);
    m.folded[0] = static_cast<char32_t>(c);
    if (type == U_DECIMAL_DIGIT_NUMBER) {
        m.shown = m.folded[0] = U'0' + static_cast<char32_t>(u_charDigitValue(c));
        m.flags = kDigit;
        return m;
    }
    if (u_hasBinaryProperty(c, UCHAR_WHITE_SPACE)) {
        m.folded[0] = m.shown = U' ';
        m.flags = kSpace;
        if (isLineBreak(c)) {
            m.flags |= kLineBreak;
        } else if (isSingleBlank(c)) {
            m.flags |= kJoiner;
        }
        return m;
    }
    if (isHyphen(c)) {
        m.folded[0] = m.shown = U'-';
        m.flags = kJoiner;
        return m;
    }
    UErrorCode status = U_ZERO_ERROR;
    const bool fullWidth = isFullWidthForm(c);
    if (fullWidth) {
        // Full-width Latin and punctuation as their ASCII twins.
        icu::UnicodeString narrow;
        if (normalizers().nfkd->getDecomposition(c, narrow) && narrow.countChar32() == 1) {
            c = narrow.char32At(0);
            m.shown = m.folded[0] = static_cast<char32_t>(c);
        }
    }
    switch (c) {
    case u'.':
    case u',':
    case u':':
    case u'/':
    case 0x066B: // ARABIC DECIMAL SEPARATOR
    case 0x066C: // ARABIC THOUSANDS SEPARATOR
        // Full-width punctuation ends a clause: 验证码为560327，5分钟内有效.
        m.flags = fullWidth ? 0 : kNumberMark;
        return m;
    default:
        break;
    }
    if (u_charType(c) == U_CURRENCY_SYMBOL) {
        m.flags = kCurrency;
        return m;
    }
    if (!u_hasBinaryProperty(c, UCHAR_ALPHABETIC)) {
        return m;
    }
    m.flags = kLetter;
    if (isUnspacedScript(c)) {
        m.flags |= kUnspaced;
    }
    if (u_isUUppercase(c) || u_istitle(c)) {
        m.flags |= kUpper;
    }
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) {
        m.flags |= kASCIILetter;
    }
    // Full case folding, then the canonical decomposition without its marks.
    const std::u16string in = utf16Of(c);
    std::array<char16_t, 8> foldedUnits{};
    const int32_t foldedLength =
        u_strFoldCase(foldedUnits.data(), static_cast<int32_t>(foldedUnits.size()), in.data(),
                      static_cast<int32_t>(in.size()), U_FOLD_CASE_DEFAULT, &status);
    if (U_FAILURE(status)) {
        return m; // keep the character as it is
    }
    const icu::UnicodeString decomposed = normalizers().nfd->normalize(
        icu::UnicodeString(false, foldedUnits.data(), foldedLength), status);
    if (U_FAILURE(status)) {
        return m;
    }
    uint8_t count = 0;
    forEachBaseLetter(decomposed, [&](UChar32 base) {
        if (count < m.folded.size()) {
            m.folded[count++] = unifyLetters(static_cast<char32_t>(base));
        }
    });
    if (count > 0) {
        m.count = count;
    }
    return m;
}

// The Basic Multilingual Plane, looked up rather than computed: made on first use (a few tens of
// milliseconds, 512 KB), and only by those who turned the wider recognizer on.
class Table {
public:
    Table() {
        for (UChar32 c = 0; c < 0x10000; ++c) {
            const Mapping m = compute(c);
            Entry& e = entries_[static_cast<size_t>(c)];
            e.packed = static_cast<uint16_t>(m.flags | m.count << kCountShift);
            e.shown = static_cast<char16_t>(m.shown);
            e.folded[0] = static_cast<char16_t>(m.folded[0]);
            e.folded[1] = static_cast<char16_t>(m.folded[1]);
        }
    }

    void append(UChar32 c, std::vector<Char>& out) const {
        if (c >= 0x10000) {
            appendMapping(compute(c), out);
            return;
        }
        const Entry& e = entries_[static_cast<size_t>(c)];
        const auto flags = static_cast<uint16_t>(e.packed & kFlagsMask);
        switch (e.packed >> kCountShift) {
        case 0:
            return;
        case 1:
            out.push_back({e.folded[0], e.shown, flags});
            return;
        case 2:
            out.push_back({e.folded[0], e.shown, flags});
            out.push_back({e.folded[1], e.shown, flags});
            return;
        default: // three or more: rare enough to work out again
            appendMapping(compute(c), out);
            return;
        }
    }

private:
    static void appendMapping(const Mapping& m, std::vector<Char>& out) {
        for (uint8_t i = 0; i < m.count; ++i) {
            out.push_back({m.folded[i], m.shown, m.flags});
        }
    }

    // The flags in the low bits, how many folded characters in the top ones.
    static constexpr unsigned kCountShift = 12;
    static constexpr uint16_t kFlagsMask = (1u << kCountShift) - 1;
    struct Entry {
        char16_t folded[2];
        char16_t shown;
        uint16_t packed;
    };
    std::array<Entry, 0x10000> entries_{};
};

const Table& table() {
    static const auto* const t = new Table;
    return *t;
}

// One code point from UTF-8 at `i`, advancing `i`; a malformed sequence reads as U+FFFD and
// moves one byte on.
char32_t decode(std::string_view s, size_t& i) {
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(s[at]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    size_t length = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        c = b0 & 0x1Fu;
        least = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        c = b0 & 0x0Fu;
        least = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        c = b0 & 0x07u;
        least = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    if (s.size() - i < length) {
        ++i;
        return kReplacement;
    }
    for (size_t k = 1; k < length; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        c = (c << 6) | (b & 0x3Fu);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return c;
}

} // namespace

void normalize(std::string_view text, std::vector<Char>& out) {
    out.clear();
    out.reserve(text.size());
    const Table& t = table();
    for (size_t i = 0; i < text.size();) {
        t.append(static_cast<UChar32>(decode(text, i)), out);
    }
}

std::u32string foldedForm(std::string_view word) {
    std::vector<Char> chars;
    normalize(word, chars);
    std::u32string folded;
    for (const Char& c : chars) {
        folded.push_back(c.folded);
    }
    return folded;
}

} // namespace mirelo::detail::wide
