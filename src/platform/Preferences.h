// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirelo {

// The user's preferences, kept across launches.
class Preferences {
public:
    virtual ~Preferences() = default;
    // The stored value; a missing or unreadable key reads as false.
    virtual bool boolForKey(std::string_view key) = 0;
    virtual void setBool(std::string_view key, bool value) = 0;
    // The stored text; nothing for a missing key, a value that is not text or a file that
    // cannot be read.
    virtual std::optional<std::string> stringForKey(std::string_view key) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    // The stored list of texts, in the order it was stored; empty when missing or unreadable.
    virtual std::vector<std::string> stringListForKey(std::string_view key) = 0;
    virtual void setStringList(std::string_view key, const std::vector<std::string>& values) = 0;
};

} // namespace mirelo
