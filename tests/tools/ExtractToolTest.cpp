// SPDX-License-Identifier: MIT
#include "ExtractTool.h"

#include "MireloVersion.h"
#include "detection/OTPExtractor.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace mirelo {
namespace {

// Holds the exit status together with everything the tool wrote to each stream.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the tool in this process on string streams. As the cases show, `args` holds only options,
// with no program name.
ToolRun run(std::vector<std::string_view> args, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = runExtractTool(args, in, out, err);
    return {status, out.str(), err.str()};
}

TEST(ExtractTool, OneOutputLinePerInputLine) {
    // Four input lines give four output lines: the code, empty for "hello", empty for the blank
    // line, and 739204 for the final line, which lacks a newline.
    const ToolRun r = run({}, "Your verification code is 482913\nhello\n\nG-739204");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "482913\n\n\n739204\n"); // the last line has no newline but still counts
    EXPECT_EQ(r.err, "");
}

TEST(ExtractTool, InvalidUTF8IsStillAText) {
    // Bytes that are not UTF-8 neither stop the run nor drop the line; the lone "\xc3" line still
    // gets its own empty answer.
    const ToolRun r = run({}, "\xff\xfe code 482913\n\xc3\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "482913\n\n");
}

TEST(ExtractTool, JsonLinesMayHoldNewlines) {
    // The JSON escape \n keeps the newline inside one input line, so that text is read as a whole
    // and gets a single answer.
    const ToolRun r = run({"--json"}, R"("Your code is\n482913")"
                                      "\n"
                                      R"("G-739204")"
                                      "\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "482913\n739204\n");
}

TEST(ExtractTool, BadJsonLinesAreReportedAndAnsweredInPlace) {
    const ToolRun r = run({"--json"}, "\"code 111222\"\nnot json\n42\n\"\xff\"\n\"code 482913\"\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "111222\n\n\n\n482913\n"); // no line lost or reordered
    EXPECT_NE(r.err.find("line 2: not valid JSON"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 3: expected a JSON string"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 4: not valid JSON"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("line 5"), std::string::npos) << r.err;
}

TEST(ExtractTool, WideAnswersWithTheWiderRecognizerInBothInputForms) {
    EXPECT_EQ(run({"--wide"}, "Your verification code is 482913\n").out, "482913\n");

    // Texts the two recognizers may answer differently: each form must give the wider one's
    // answer with --wide and the standard one's without.
    const std::vector<std::string> texts = {"Your verification code is 482913",
                                            "Bestätigungscode: 482913", "Your code: 318-402",
                                            "Your order 482913 has shipped"};
    // The expected output is computed from the two recognizers themselves, so the tool is checked
    // against them rather than against hand-written codes.
    std::string plain;
    std::string json;
    std::string wide;
    std::string standard;
    for (const auto& text : texts) {
        plain += text + "\n";
        json += "\"" + text + "\"\n";
        wide += extractOTPWide(text).value_or("") + "\n";
        standard += extractOTP(text).value_or("") + "\n";
    }
    // These guards confirm that the texts really tell the two recognizers apart; otherwise the
    // cases below could not show which one the tool used.
    ASSERT_EQ(wide, "482913\n482913\n318402\n\n");
    ASSERT_EQ(standard, "482913\n\n\n\n");
    // The members refer to the strings above, which outlive the array.
    struct Case {
        const char* name;
        std::vector<std::string_view> args;
        const std::string& input;
        const std::string& want;
    };
    // Both option orders are tried, so --wide must take effect whether it comes before or after
    // --json.
    const Case kCases[] = {{"plain", {}, plain, standard},
                           {"wide", {"--wide"}, plain, wide},
                           {"wide then json", {"--wide", "--json"}, json, wide},
                           {"json then wide", {"--json", "--wide"}, json, wide}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const ToolRun r = run(c.args, c.input);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, c.want);
        EXPECT_EQ(r.err, "");
    }
}

TEST(ExtractTool, Usage) {
    const ToolRun help = run({"--help"}, "");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: mirelo-extract"), std::string::npos);
    EXPECT_NE(help.out.find("--wide"), std::string::npos);

    // --version is answered without reading the input, even with --json given.
    const ToolRun version = run({"--json", "--version"}, "code 482913\n");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "mirelo-extract " + std::string(kVersion) + "\n"); // input not read

    // An unknown option gives status 2, apart from the 1 used for bad lines, and writes nothing to
    // standard output.
    const ToolRun bad = run({"--jsn"}, "code 482913\n");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_NE(bad.err.find("unknown option '--jsn'"), std::string::npos);
}

} // namespace
} // namespace mirelo
