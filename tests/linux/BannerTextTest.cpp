// SPDX-License-Identifier: MIT
#include "platform/linux/banner/BannerText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace mirelo::banner {
namespace {

struct Case {
    const char* name;
    std::string in;
    std::string want;
};

TEST(BannerText, InvalidUtf8BecomesReplacementCharacters) {
    const std::string r = "\xEF\xBF\xBD";
    const Case kCases[] = {
        {"valid text is kept", "Code 482913 \xC3\xA9\xE2\x82\xAC\xF0\x9F\x94\x91",
         "Code 482913 \xC3\xA9\xE2\x82\xAC\xF0\x9F\x94\x91"},
        {"stray continuation byte",
         "a\x80"
         "b",
         "a" + r + "b"},
        {"lead byte without its continuation",
         "a\xC3"
         "b",
         "a" + r + "b"},
        {"truncated at the end", "ab\xE2\x82", "ab" + r},
        {"overlong slash", "\xC0\xAF", r + r},
        {"overlong three-byte form", "\xE0\x80\xAF", r + r + r},
        {"surrogate", "\xED\xA0\x80", r + r + r},
        {"above U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
        {"never valid bytes", "\xFE\xFF", r + r},
        {"valid prefix of a four-byte form, then text",
         "\xF0\x9F\x94"
         "x",
         r + "x"},
        {"NUL is a character", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toValidUtf8(c.in), c.want);
    }
}

TEST(BannerText, TruncationKeepsWholeCharacters) {
    const std::string text = "ab\xE2\x82\xAC"; // "ab€"
    EXPECT_EQ(truncateUtf8(text, 5), text);
    EXPECT_EQ(truncateUtf8(text, 4), "ab");
    EXPECT_EQ(truncateUtf8(text, 2), "ab");
    EXPECT_EQ(truncateUtf8(text, 0), "");
    EXPECT_EQ(plainText("ab\xE2\x82\xAC\xFF", 4), "ab");
    EXPECT_EQ(plainText("a\xFF", 10), "a\xEF\xBF\xBD");
}

TEST(BannerText, MarkupIsStrippedAndEntitiesDecoded) {
    const Case kCases[] = {
        {"plain text", "Your code is 482913", "Your code is 482913"},
        {"bold and italic", "Your code is <b>482913</b>, <i>valid</i>",
         "Your code is 482913, valid"},
        {"upper-case tags", "<B>482913</B>", "482913"},
        {"link with attributes", "Open <a href=\"https://example.com/?a=1&amp;b=2\">here</a>",
         "Open here"},
        {"image", "<img src=\"file:///x.png\" alt=\"logo\"/>Code 482913", "Code 482913"},
        {"line breaks and paragraphs", "<p>Code</p><p>482913</p>line<br>next<br/>last",
         "Code\n482913\nline\nnext\nlast"},
        {"comment", "Code <!-- 111111 --> 482913", "Code  482913"},
        {"named entities", "&lt;b&gt; &amp; &quot;x&quot; &apos;y&apos;", "<b> & \"x\" 'y'"},
        {"no-break space", "code:&nbsp;482913",
         "code:\xC2\xA0"
         "482913"},
        {"numeric references", "&#52;&#x38;&#X32;9 &#x20AC; &#128273;",
         "482"
         "9 \xE2\x82\xAC \xF0\x9F\x94\x91"},
        {"references that are no character", "&#0;&#xD800;&#x110000;&#99999999999;",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"unknown entity stays", "AT&T &copy; &;", "AT&T &copy; &;"},
        {"ampersand without semicolon", "Tom & Jerry &amp", "Tom & Jerry &amp"},
        {"'<' that opens no tag", "1 < 2 and 3 <= 4, <482913>", "1 < 2 and 3 <= 4, <482913>"},
        {"unclosed tag stays text", "Code 482913 <b", "Code 482913 <b"},
        {"unclosed comment stays text", "Code <!-- 482913", "Code <!-- 482913"},
        {"decoded '<' is not a tag", "&lt;b&gt;482913&lt;/b&gt;", "<b>482913</b>"},
        {"invalid UTF-8 inside markup", "<b>\xFF</b>code",
         "\xEF\xBF\xBD"
         "code"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plainTextFromMarkup(c.in), c.want);
    }
}

std::string repeat(std::string_view s, std::size_t times) {
    std::string out;
    out.reserve(s.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        out += s;
    }
    return out;
}

// Hostile bodies of a megabyte: each must come out bounded and valid, in linear time (a
// quadratic scan of these would take minutes).
TEST(BannerText, HostileBodiesStayBoundedAndFast) {
    const std::size_t kMegabyte = std::size_t{1024} * 1024;
    const Case kCases[] = {
        {"deep nesting", repeat("<b><i>", kMegabyte / 6) + "482913", ""},
        {"unclosed '<' everywhere", repeat("<a", kMegabyte / 2), ""},
        {"unclosed comments", repeat("<!--", kMegabyte / 4), ""},
        {"entity look-alikes", repeat("&#x1", kMegabyte / 4), ""},
        {"invalid bytes", repeat("\xFF", kMegabyte), ""},
        {"plain text", repeat("x", kMegabyte), ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto start = std::chrono::steady_clock::now();
        const std::string out = plainTextFromMarkup(c.in);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_LE(out.size(), kMaxTextBytes);
        EXPECT_EQ(toValidUtf8(out), out);
        EXPECT_LT(elapsed, std::chrono::seconds(5)); // generous: sanitizers, a busy machine
    }
    EXPECT_EQ(plainTextFromMarkup(repeat("<b><i>", 1000) + "482913"), "482913");
}

} // namespace
} // namespace mirelo::banner
