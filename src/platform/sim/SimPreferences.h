// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Preferences.h"

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mirelo {

// Preferences held in memory for the life of the object.
class SimPreferences final : public Preferences {
public:
    // A key never set, or set with a string or a list, reads as false, because find gives null
    // when the variant holds another alternative.
    bool boolForKey(std::string_view key) override {
        const auto* value = find<bool>(key);
        return value != nullptr && *value;
    }
    // insert_or_assign replaces the stored value whatever type it held, so a later setString on
    // the same key makes boolForKey read false.
    void setBool(std::string_view key, bool value) override {
        values_.insert_or_assign(std::string(key), value);
    }
    // Stored exactly as setBool stores it; nothing kept here tells the two apart.
    void setAutomaticBool(std::string_view key, bool value) override { setBool(key, value); }
    std::optional<std::string> stringForKey(std::string_view key) override {
        const auto* value = find<std::string>(key);
        return value != nullptr ? std::optional(*value) : std::nullopt;
    }
    void setString(std::string_view key, std::string_view value) override {
        values_.insert_or_assign(std::string(key), std::string(value));
    }
    // A copy of the stored list, or an empty list when the key is missing or holds a bool or a
    // string.
    std::vector<std::string> stringListForKey(std::string_view key) override {
        const auto* value = find<std::vector<std::string>>(key);
        return value != nullptr ? *value : std::vector<std::string>{};
    }
    void setStringList(std::string_view key, const std::vector<std::string>& values) override {
        values_.insert_or_assign(std::string(key), values);
    }

    // Whether `key` was ever set (a false value read back cannot tell).
    bool contains(std::string_view key) const { return values_.find(key) != values_.end(); }

private:
    using Value = std::variant<bool, std::string, std::vector<std::string>>;

    // Null when the key is absent or holds another alternative; the map's std::less<> comparator
    // lets it be searched with a string_view without building a std::string.
    template <typename T>
    const T* find(std::string_view key) const {
        const auto it = values_.find(key);
        return it != values_.end() ? std::get_if<T>(&it->second) : nullptr;
    }

    std::map<std::string, Value, std::less<>> values_;
};

} // namespace mirelo
