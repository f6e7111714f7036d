// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace mirelo {

// The command-line extractor: reads texts from `in`, one per line, and writes one line per text
// to `out`, the code or an empty line. Problems go to `err`, naming the line. Returns the
// process exit status: 0 when every line was read, 1 when a line was bad, 2 for bad usage.
int runExtractTool(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
                   std::ostream& err);

} // namespace mirelo
