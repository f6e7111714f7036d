// SPDX-License-Identifier: MIT
#pragma once

#include <unicode/utypes.h>

#include <cstdio>
#include <cstdlib>

namespace mirelo::detail {

// ICU failing where the extractor cannot go on without it (a set, a normaliser, a conversion) is
// a programming or installation error, not a property of the text: the process stops.
[[noreturn]] inline void fatal(const char* what, UErrorCode status) {
    std::fprintf(stderr, "OTPExtractor: %s: %s\n", what, u_errorName(status));
    std::abort();
}

} // namespace mirelo::detail
