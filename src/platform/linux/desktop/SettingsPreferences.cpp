// SPDX-License-Identifier: MIT
#include "platform/linux/desktop/SettingsPreferences.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

namespace mirelo {
namespace {

Q_LOGGING_CATEGORY(lcPreferences, "mirelo.preferences", QtWarningMsg)

QString toQString(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QString userFilePath() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Mirelo"),
                     QStringLiteral("Mirelo"))
        .fileName();
}

} // namespace

SettingsPreferences::SettingsPreferences() : SettingsPreferences(userFilePath()) {}

SettingsPreferences::SettingsPreferences(const QString& filePath) : filePath_(filePath) {
    settings_.emplace(filePath_, QSettings::IniFormat);
}

SettingsPreferences::FileStamp SettingsPreferences::stamp() const {
    const QFileInfo file(filePath_);
    return file.exists() ? FileStamp{file.size(), file.lastModified().toMSecsSinceEpoch()}
                         : FileStamp{-1, -1};
}

bool SettingsPreferences::readable() {
    if (unreadable_) {
        if (*unreadable_ == stamp()) {
            return false;
        }
        // Changed since (mended, or written by another instance): read afresh.
        settings_.emplace(filePath_, QSettings::IniFormat);
        unreadable_.reset();
    }
    settings_->sync(); // another instance may have written since
    // QSettings parses the file when a value is first asked for, and only then says whether it
    // could.
    static_cast<void>(settings_->contains(QStringLiteral("General")));
    if (settings_->status() == QSettings::NoError) {
        return true;
    }
    // The error sticks to this object, which is kept while the file stays the same.
    unreadable_ = stamp();
    if (!warned_) {
        warned_ = true;
        qCWarning(lcPreferences).noquote()
            << "cannot read the preferences file" << filePath_
            << "- using the default settings; the file is left as it is until a setting is "
               "changed";
    }
    return false;
}

QVariant SettingsPreferences::read(std::string_view key) {
    if (!readable()) {
        return {};
    }
    return settings_->value(toQString(key));
}

void SettingsPreferences::write(std::string_view key, const QVariant& value, bool byUser) {
    if (!readable()) {
        if (!byUser) {
            marks_.insert_or_assign(std::string(key), value.toBool());
            return;
        }
        // The user's change replaces what the program could not read; the file is kept beside
        // it, in case it held more than the program could tell.
        const QString aside = filePath_ + QStringLiteral(".unreadable");
        QFile::remove(aside);
        if (!QFile::rename(filePath_, aside)) {
            QFile::remove(filePath_);
        }
        settings_.emplace(filePath_, QSettings::IniFormat);
        unreadable_.reset();
    }
    for (const auto& [markKey, mark] : marks_) {
        settings_->setValue(toQString(markKey), mark);
    }
    marks_.clear();
    settings_->setValue(toQString(key), value);
    settings_->sync();
}

bool SettingsPreferences::boolForKey(std::string_view key) {
    if (const auto mark = marks_.find(key); mark != marks_.end()) {
        return mark->second;
    }
    const QVariant value = read(key);
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool();
    }
    // The file keeps text: only what a boolean is written as counts as true.
    return value.toString() == QStringLiteral("true");
}

void SettingsPreferences::setBool(std::string_view key, bool value) {
    write(key, value, /*byUser=*/true);
}

void SettingsPreferences::setAutomaticBool(std::string_view key, bool value) {
    write(key, value, /*byUser=*/false);
}

std::optional<std::string> SettingsPreferences::stringForKey(std::string_view key) {
    const QVariant value = read(key);
    if (value.typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    return value.toString().toStdString();
}

void SettingsPreferences::setString(std::string_view key, std::string_view value) {
    write(key, toQString(value), /*byUser=*/true);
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
    write(key, list, /*byUser=*/true);
}

} // namespace mirelo
