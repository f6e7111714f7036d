// SPDX-License-Identifier: MIT
#pragma once

#include <cstdlib>
#include <memory>

namespace mirelo {

// Frees what xcb allocated with malloc: a reply, an error, a parsed display's host name.
struct XcbFree {
    void operator()(void* p) const { std::free(p); } // NOLINT(cppcoreguidelines-no-malloc)
};

// Holds an xcb reply (or error) so that every return path frees it.
template <typename T>
using XcbPtr = std::unique_ptr<T, XcbFree>;

} // namespace mirelo
