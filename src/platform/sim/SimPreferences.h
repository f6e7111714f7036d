// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Preferences.h"

#include <map>
#include <string>
#include <string_view>

namespace mirelo {

// Preferences held in memory for the life of the object.
class SimPreferences final : public Preferences {
public:
    bool boolForKey(std::string_view key) override {
        const auto it = values_.find(key);
        return it != values_.end() && it->second;
    }
    void setBool(std::string_view key, bool value) override {
        values_.insert_or_assign(std::string(key), value);
    }

    // Whether `key` was ever set (a false value read back cannot tell).
    bool contains(std::string_view key) const { return values_.find(key) != values_.end(); }

private:
    std::map<std::string, bool, std::less<>> values_;
};

} // namespace mirelo
