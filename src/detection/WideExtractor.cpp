// SPDX-License-Identifier: MIT
#include "detection/OTPExtractor.h"

namespace mirelo {

std::optional<std::string> extractOTPWide(std::string_view text) {
    return extractOTP(text);
}

} // namespace mirelo
