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

QVariant SettingsPreferences::read(std::string_view key) {
    settings_.sync(); // another instance may have written since
    if (settings_.status() != QSettings::NoError) {
        return {};
    }
    return settings_.value(toQString(key));
}

bool SettingsPreferences::boolForKey(std::string_view key) {
    const QVariant value = read(key);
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

std::optional<std::string> SettingsPreferences::stringForKey(std::string_view key) {
    const QVariant value = read(key);
    if (value.typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    return value.toString().toStdString();
}

void SettingsPreferences::setString(std::string_view key, std::string_view value) {
    settings_.setValue(toQString(key), toQString(value));
    settings_.sync();
}

std::vector<std::string> SettingsPreferences::stringListForKey(std::string_view key) {
    const QVariant value = read(key);
    std::vector<std::string> values;
    // The INI file keeps a list of one as plain text.
    if (value.typeId() == QMetaType::QString) {
        values.push_back(value.toString().toStdString());
    } else if (value.typeId() == QMetaType::QStringList) {
        for (const QString& item : value.toStringList()) {
            values.push_back(item.toStdString());
        }
    }
    return values;
}

void SettingsPreferences::setStringList(std::string_view key,
                                        const std::vector<std::string>& values) {
    QStringList list;
    for (const auto& item : values) {
        list.append(toQString(item));
    }
    settings_.setValue(toQString(key), list);
    settings_.sync();
}

} // namespace mirelo
