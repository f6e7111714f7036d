// SPDX-License-Identifier: MIT
#include "platform/linux/desktop/SettingsPreferences.h"

namespace mirelo {
namespace {

QString toQString(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

SettingsPreferences::SettingsPreferences()
    : settings_(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Mirelo"),
                QStringLiteral("Mirelo")) {}

SettingsPreferences::SettingsPreferences(const QString& filePath)
    : settings_(filePath, QSettings::IniFormat) {}

bool SettingsPreferences::boolForKey(std::string_view key) {
    settings_.sync(); // another instance may have written since
    if (settings_.status() != QSettings::NoError) {
        return false;
    }
    const QVariant value = settings_.value(toQString(key));
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool();
    }
    // The file keeps text: only what a boolean is written as counts as true.
    return value.toString() == QStringLiteral("true");
}

void SettingsPreferences::setBool(std::string_view key, bool value) {
    settings_.setValue(toQString(key), value);
    settings_.sync();
}

} // namespace mirelo
