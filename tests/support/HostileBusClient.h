// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace mirelo::test {

// Writes a Notify call whose strings are not UTF-8 straight to the session bus socket, as a
// hostile client could (libraries refuse to build such a message), and returns once the bus has
// closed that connection. The summary and body carry `marker` with its first four bytes made
// invalid. Returns an error description, or nothing on success.
std::string sendInvalidUtf8Notify(const std::string& marker);

} // namespace mirelo::test
