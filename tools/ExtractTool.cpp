// SPDX-License-Identifier: MIT
#include "ExtractTool.h"

#include "MireloVersion.h"
#include "detection/OTPExtractor.h"

#include <nlohmann/json.hpp>

#include <istream>
#include <optional>
#include <ostream>
#include <string>

namespace mirelo {
namespace {

// Printed for --help and after an unknown option. The exit statuses it lists are the values that
// runExtractTool returns.
constexpr std::string_view kUsage = R"(Usage: mirelo-extract [--wide] [--json]

Reads texts from standard input, one per line, and prints one line for each:
the one-time verification code found in the text, or an empty line.

  --wide     also find codes after keywords in more languages, codes with
             letters and codes split by a blank or a hyphen; every code is
             then printed in ASCII, without separators
  --json     each input line is a JSON string, so texts may hold newlines
             (for example "Your code is\n482913")
  --help     show this help
  --version  show the version

Exit status: 0 when every line was read, 1 when some line could not be read
(it is reported on standard error and answered with an empty line), 2 for
bad usage.

Example:
  echo 'Your verification code is 482913' | mirelo-extract
)";

// The text of one --json line, or a description of what is wrong with it.
std::optional<std::string> decodeJSONLine(const std::string& line, std::string& problem) {
    // The null callback and `false` make a parse failure return a discarded value instead of
    // throwing, so one bad line cannot end the run.
    const nlohmann::json value = nlohmann::json::parse(line, nullptr, false);
    if (value.is_discarded()) {
        problem = "not valid JSON (or not valid UTF-8)";
        return std::nullopt;
    }
    // Valid JSON that is not a string, such as 42 or ["a"], is refused, so only text reaches
    // extraction.
    if (!value.is_string()) {
        problem = "expected a JSON string";
        return std::nullopt;
    }
    return value.get<std::string>();
}

} // namespace

int runExtractTool(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
    bool json = false;
    Recognition recognition = Recognition::Standard;
    // Options are read in order. --help or --version ends the run at once, even after other
    // options. An unknown option returns 2 before any input is read.
    for (const std::string_view arg : args) {
        if (arg == "--help" || arg == "-h") {
            out << kUsage;
            return 0;
        }
        if (arg == "--version") {
            out << "mirelo-extract " << kVersion << '\n';
            return 0;
        }
        if (arg == "--json") {
            json = true;
        } else if (arg == "--wide") {
            recognition = Recognition::Wide;
        } else {
            err << "mirelo-extract: unknown option '" << arg << "'\n\n" << kUsage;
            return 2;
        }
    }

    // Once any line fails, the status stays 1, but reading continues to the end of input.
    int status = 0;
    std::string line;
    // Numbering starts at 1, so error messages count lines the way editors do.
    for (long number = 1; std::getline(in, line); ++number) {
        std::optional<std::string> text = line;
        if (json) {
            std::string problem;
            text = decodeJSONLine(line, problem);
            if (!text) {
                err << "mirelo-extract: line " << number << ": " << problem << '\n';
                status = 1;
            }
        }
        // A line that could not be decoded writes no text but still gets the newline below, so
        // output line n always answers input line n.
        if (text) {
            // When no code is found, the line is left empty.
            out << extractOTP(*text, recognition).value_or("");
        }
        out << '\n';
        // Answer at once when the caller waits for each line (a pipe used as a coprocess), but
        // write in large blocks when a whole file is being read.
        if (in.rdbuf()->in_avail() <= 0) {
            // A result is flushed only when the input buffer has no characters left that were
            // already read.
            out.flush();
        }
    }
    return status;
}

} // namespace mirelo
