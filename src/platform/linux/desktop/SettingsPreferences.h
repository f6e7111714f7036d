// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Preferences.h"

#include <QSettings>
#include <QString>
#include <QVariant>

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace mirelo {

// The preferences in an INI file under the user's config directory
// ($XDG_CONFIG_HOME/Mirelo/Mirelo.ini, ~/.config when that is unset), written through at once.
// A file that cannot be read (not an INI file, garbage) reads as empty, with one warning (in
// mirelo.preferences), and stays as it is: the program's own marks are kept in memory meanwhile.
// The first setting the user changes replaces it, and the unreadable file is kept beside it as
// Mirelo.ini.unreadable. Main thread only.
class SettingsPreferences final : public Preferences {
public:
    SettingsPreferences();
    // The preferences kept in `filePath` (for tests).
    explicit SettingsPreferences(const QString& filePath);

    // False for a missing key, a value that is not a boolean, or a file that cannot be read.
    bool boolForKey(std::string_view key) override;
    // Stored at once; a file that could not be read is replaced.
    void setBool(std::string_view key, bool value) override;
    void setAutomaticBool(std::string_view key, bool value) override;
    std::optional<std::string> stringForKey(std::string_view key) override;
    void setString(std::string_view key, std::string_view value) override;
    std::vector<std::string> stringListForKey(std::string_view key) override;
    void setStringList(std::string_view key, const std::vector<std::string>& values) override;

private:
    // Whether the file reads as a settings file now, after taking in what another instance may
    // have written since (a missing file does); warns the first time it does not.
    bool readable();
    // The value of `key`; invalid for a missing key or a file that cannot be read.
    QVariant read(std::string_view key);
    // Stores `value` under `key`: a user's choice replaces a file that cannot be read, the
    // program's own mark waits in memory.
    void write(std::string_view key, const QVariant& value, bool byUser);

    // What tells one version of the file from another: its size and modification time.
    using FileStamp = std::pair<qint64, qint64>;
    FileStamp stamp() const;

    const QString filePath_;
    // Made anew when an unreadable file has changed: QSettings keeps its first error for good,
    // and the file may be mended while the program runs.
    std::optional<QSettings> settings_;
    // The version of the file found unreadable: while it is the one on disk, it is not read
    // again (a new QSettings would take it from Qt's cache and not say it was unreadable).
    std::optional<FileStamp> unreadable_;
    std::map<std::string, bool, std::less<>> marks_; // kept while the file cannot be read
    bool warned_ = false;
};

} // namespace mirelo
