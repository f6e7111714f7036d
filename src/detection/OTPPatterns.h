// SPDX-License-Identifier: MIT
#pragma once

// The four patterns of the code extractor, in ICU regular-expression syntax. They live in a
// header of their own so that tests can check them character for character.

#include <string_view>

namespace mirelo::patterns {

// Case-insensitive. The word boundaries enclose only the first group; the last three
// alternatives (验证码, código with a precomposed ó, コード) match anywhere.
inline constexpr std::u16string_view kKeyword =
    uR"(\b(?:code|otp|passcode|verification|2fa|mfa|verify|one[- ]?time|sign[- ]?in|auth(?:entication)?|login)\b|)"
    u"\u9A8C\u8BC1\u7801|c\u00F3digo|\u30B3\u30FC\u30C9";

inline constexpr std::u16string_view kCandidate = uR"(\b\d{4,8}\b)";

// Case-insensitive; searched only over the few code units just before a candidate.
inline constexpr std::u16string_view kCandidatePrefixReject =
    uR"((?:\bending(?:\s+in)?|\baccount(?:\s+(?:number|no\.?|#))?|\bcard|\border|\btracking|)"
    uR"(\binvoice|\bphone|\bzip|\bappointment|\bamount|[\$#])[^A-Za-z0-9]{0,5}$)";

// Case-sensitive: only a capital G. Group 1 is the code.
inline constexpr std::u16string_view kGoogleStyle = uR"(\bG-(\d{4,8})\b)";

} // namespace mirelo::patterns
