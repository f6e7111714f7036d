// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Preferences.h"

#include <QSettings>

namespace mirelo {

// The preferences in an INI file under the user's config directory
// ($XDG_CONFIG_HOME/Mirelo/Mirelo.ini, ~/.config when that is unset), written through at once.
class SettingsPreferences final : public Preferences {
public:
    SettingsPreferences();
    // The preferences kept in `filePath` (for tests).
    explicit SettingsPreferences(const QString& filePath);

    // False for a missing key, a value that is not a boolean, or a file that cannot be read.
    bool boolForKey(std::string_view key) override;
    // Stored at once; a file that could not be read is replaced.
    void setBool(std::string_view key, bool value) override;
    std::optional<std::string> stringForKey(std::string_view key) override;
    void setString(std::string_view key, std::string_view value) override;
    std::vector<std::string> stringListForKey(std::string_view key) override;
    void setStringList(std::string_view key, const std::vector<std::string>& values) override;

private:
    // The value of `key` after taking in what another instance may have written since; invalid
    // for a missing key or a file that cannot be read.
    QVariant read(std::string_view key);

    QSettings settings_;
};

} // namespace mirelo
