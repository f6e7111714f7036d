// SPDX-License-Identifier: MIT
#pragma once

// The prefix-reject pattern, searched by hand in the window before a candidate.

#include "detection/fastpath/Text.h"

#include <cstdint>

namespace mirelo::detail::fast {

// Whether the prefix-reject pattern finds a match in the up to 25 code units before
// `candidateStart`, searched as if they were the whole text.
template <typename Unit>
bool rejectWordBefore(const Text<Unit>& t, int32_t candidateStart);

extern template bool rejectWordBefore(const Text<char>&, int32_t);
extern template bool rejectWordBefore(const Text<char16_t>&, int32_t);

} // namespace mirelo::detail::fast
