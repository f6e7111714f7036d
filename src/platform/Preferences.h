// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace mirelo {

// The user's preferences, kept across launches.
class Preferences {
public:
    virtual ~Preferences() = default;
    // The stored value; a missing or unreadable key reads as false.
    virtual bool boolForKey(std::string_view key) = 0;
    virtual void setBool(std::string_view key, bool value) = 0;
};

} // namespace mirelo
