// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirelo {

// The user's preferences, kept across launches. A store that cannot be read reads as empty (every
// setting at its default) and is left as it is until the user changes a setting.
class Preferences {
public:
    virtual ~Preferences() = default;
    // The stored value; a missing or unreadable key reads as false.
    virtual bool boolForKey(std::string_view key) = 0;
    // Stores a setting the user chose; a file that could not be read is replaced.
    virtual void setBool(std::string_view key, bool value) = 0;
    // Stores a mark the program keeps for itself (a question asked, a notice shown), not a
    // choice of the user's: as setBool, except that a file that cannot be read is left as it is
    // and the mark is kept for this run only (until a setting is changed, which stores it too).
    virtual void setAutomaticBool(std::string_view key, bool value) = 0;
    // The stored text; nothing for a missing key, a value that is not text or a file that
    // cannot be read.
    virtual std::optional<std::string> stringForKey(std::string_view key) = 0;
    // Stores a setting the user chose, as setBool.
    virtual void setString(std::string_view key, std::string_view value) = 0;
    // The stored list of texts, in the order it was stored; empty when missing or unreadable.
    virtual std::vector<std::string> stringListForKey(std::string_view key) = 0;
    // Stores a setting the user chose, as setBool.
    virtual void setStringList(std::string_view key, const std::vector<std::string>& values) = 0;
};

} // namespace mirelo
