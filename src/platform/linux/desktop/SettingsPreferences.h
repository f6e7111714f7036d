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

private:
    QSettings settings_;
};

} // namespace mirelo
