// SPDX-License-Identifier: MIT
#pragma once

// The keyword pattern, searched by hand over a whole text.

#include "detection/OTPExtractorDetail.h"
#include "detection/fastpath/Text.h"

#include <vector>

namespace mirelo::detail::fast {

// Every match of the keyword pattern in `t`, left to right and not overlapping, into `ranges`.
template <typename Unit>
void collectKeywords(const Text<Unit>& t, std::vector<TextRange>& ranges);

extern template void collectKeywords(const Text<char>&, std::vector<TextRange>&);
extern template void collectKeywords(const Text<char16_t>&, std::vector<TextRange>&);

} // namespace mirelo::detail::fast
