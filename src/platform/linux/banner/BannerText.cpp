// SPDX-License-Identifier: MIT
#include "platform/linux/banner/BannerText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace mirelo::banner {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0U) == 0x80U;
}

void appendCodePoint(std::string& out, std::uint32_t cp) {
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        out += kReplacement;
    } else if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0U | (cp >> 6U));
        out += static_cast<char>(0x80U | (cp & 0x3FU));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0U | (cp >> 12U));
        out += static_cast<char>(0x80U | ((cp >> 6U) & 0x3FU));
        out += static_cast<char>(0x80U | (cp & 0x3FU));
    } else {
        out += static_cast<char>(0xF0U | (cp >> 18U));
        out += static_cast<char>(0x80U | ((cp >> 12U) & 0x3FU));
        out += static_cast<char>(0x80U | ((cp >> 6U) & 0x3FU));
        out += static_cast<char>(0x80U | (cp & 0x3FU));
    }
}

// Reads the character at the start of `s`. Returns the bytes it spans and whether it is valid;
// an invalid one spans its maximal ill-formed subpart (the lead byte and the continuation bytes
// that could still have belonged to it), which becomes one U+FFFD.
std::pair<std::size_t, bool> readChar(std::string_view s) {
    const auto b0 = static_cast<unsigned char>(s[0]);
    if (b0 < 0x80) {
        return {1, true};
    }
    std::size_t length = 0;
    // The allowed range of the second byte excludes overlong forms, surrogates and code points
    // above U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        low = b0 == 0xE0 ? 0xA0 : 0x80;
        high = b0 == 0xED ? 0x9F : 0xBF;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        low = b0 == 0xF0 ? 0x90 : 0x80;
        high = b0 == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {1, false};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= s.size()) {
            return {i, false};
        }
        const auto b = static_cast<unsigned char>(s[i]);
        const bool fits = i == 1 ? (b >= low && b <= high) : isContinuation(b);
        if (!fits) {
            return {i, false};
        }
    }
    return {length, true};
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Decodes the character reference or entity that starts at `s[0]` ('&'). Returns the number of
// bytes it spans, or 0 when it is not one (the '&' is then text).
std::size_t decodeEntity(std::string_view s, std::string& out) {
    constexpr std::size_t kLongest = 32; // longer than any entity, with leading zeros to spare
    const std::size_t semicolon = s.substr(0, kLongest + 1).find(';');
    if (semicolon == std::string_view::npos || semicolon < 2) {
        return 0;
    }
    const std::string_view name = s.substr(1, semicolon - 1);
    if (name[0] == '#') {
        const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
        const std::string_view digits = name.substr(hex ? 2 : 1);
        if (digits.empty()) {
            return 0;
        }
        std::uint32_t cp = 0;
        for (const char c : digits) {
            std::uint32_t digit = 0;
            if (c >= '0' && c <= '9') {
                digit = static_cast<std::uint32_t>(c - '0');
            } else if (hex && asciiLower(c) >= 'a' && asciiLower(c) <= 'f') {
                digit = static_cast<std::uint32_t>(asciiLower(c) - 'a' + 10);
            } else {
                return 0;
            }
            cp = cp * (hex ? 16U : 10U) + digit;
            if (cp > 0x10FFFF) {
                cp = 0x110000; // stays out of range however many digits follow
            }
        }
        appendCodePoint(out, cp);
        return semicolon + 1;
    }
    struct Named {
        std::string_view name;
        std::string_view text;
    };
    static constexpr std::array<Named, 6> kNamed = {{{"amp", "&"},
                                                     {"lt", "<"},
                                                     {"gt", ">"},
                                                     {"quot", "\""},
                                                     {"apos", "'"},
                                                     {"nbsp", "\xC2\xA0"}}};
    for (const Named& entity : kNamed) {
        if (name == entity.name) {
            out += entity.text;
            return semicolon + 1;
        }
    }
    return 0;
}

bool equalsIgnoringCase(std::string_view a, std::string_view lowerCase) {
    return a.size() == lowerCase.size() &&
           std::equal(a.begin(), a.end(), lowerCase.begin(),
                      [](char x, char y) { return asciiLower(x) == y; });
}

// Whether the tag `tag` ("<...>") ends a line: <br> or </p>.
bool breaksLine(std::string_view tag) {
    const bool closing = tag.size() > 1 && tag[1] == '/';
    std::size_t end = closing ? 2 : 1;
    const std::size_t start = end;
    while (end < tag.size() && isAsciiLetter(tag[end])) {
        ++end;
    }
    const std::string_view name = tag.substr(start, end - start);
    return (!closing && equalsIgnoringCase(name, "br")) ||
           (closing && equalsIgnoringCase(name, "p"));
}

} // namespace

std::string toValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            out += text[i++];
            continue;
        }
        const auto [length, valid] = readChar(text.substr(i));
        if (valid) {
            out.append(text.substr(i, length));
        } else {
            out += kReplacement;
        }
        i += length;
    }
    return out;
}

std::string_view truncateUtf8(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    std::size_t cut = maxBytes;
    while (cut > 0 && isContinuation(static_cast<unsigned char>(text[cut]))) {
        --cut;
    }
    return text.substr(0, cut);
}

std::string plainText(std::string_view text, std::size_t maxBytes) {
    // Converting a prefix a little longer than the limit is enough: a character that the prefix
    // splits lies beyond the cut.
    std::string valid = toValidUtf8(text.substr(0, std::min(text.size(), maxBytes + 4)));
    valid.resize(truncateUtf8(valid, maxBytes).size());
    return valid;
}

std::string plainTextFromMarkup(std::string_view markup, std::size_t maxBytes) {
    // The markup's structure is ASCII, which never occurs inside a multi-byte character, so the
    // scan runs over the raw bytes and only what it keeps is made valid: no more than a few
    // bytes over the limit, however long the input.
    const std::string_view s = markup;
    std::string out;
    out.reserve(std::min(s.size(), maxBytes) + 4);
    // Where the next '>' and "-->" are; remembering them keeps the scan linear however many
    // unclosed '<' the text holds.
    std::size_t nextClose = 0;
    std::size_t nextCommentEnd = 0;
    std::size_t i = 0;
    while (i < s.size() && out.size() < maxBytes + 4) {
        const char c = s[i];
        if (c == '<' && s.substr(i, 4) == "<!--") {
            if (nextCommentEnd != std::string_view::npos && nextCommentEnd < i + 4) {
                nextCommentEnd = s.find("-->", i + 4);
            }
            if (nextCommentEnd != std::string_view::npos) {
                i = nextCommentEnd + 3;
                continue;
            }
        } else if (c == '<' && i + 1 < s.size() &&
                   (isAsciiLetter(s[i + 1]) || s[i + 1] == '/' || s[i + 1] == '!' ||
                    s[i + 1] == '?')) {
            if (nextClose != std::string_view::npos && nextClose <= i) {
                nextClose = s.find('>', i + 1);
            }
            if (nextClose != std::string_view::npos) {
                if (breaksLine(s.substr(i, nextClose - i + 1))) {
                    out += '\n';
                }
                i = nextClose + 1;
                continue;
            }
        } else if (c == '&') {
            const std::size_t length = decodeEntity(s.substr(i), out);
            if (length > 0) {
                i += length;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return plainText(out, maxBytes);
}

} // namespace mirelo::banner
