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

// The wider recognizer, used only when the user asks for it: keywords in many languages, codes
// with letters, codes split by a blank or a hyphen, digits of any script. Returns the code as a
// person would paste it: ASCII digits and letters, without separators. Pure and thread-safe.
std::optional<std::string> extractOTPWide(std::string_view text);

// Which recognizer a caller uses; Standard is the default everywhere.
enum class Recognition { Standard, Wide };

inline std::optional<std::string> extractOTP(std::string_view text, Recognition recognition) {
    return recognition == Recognition::Wide ? extractOTPWide(text) : extractOTP(text);
}

} // namespace mirelo
