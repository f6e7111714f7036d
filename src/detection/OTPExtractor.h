// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mirelo {

// Returns the one-time code carried by `text` (UTF-8; invalid sequences read as U+FFFD), or
// nothing. The code is returned exactly as its digits stand in the text, in whatever script.
// Pure and thread-safe: the same text always gives the same result.
std::optional<std::string> extractOTP(std::string_view text);

} // namespace mirelo
