// SPDX-License-Identifier: MIT
#include "platform/linux/desktop/AutostartLoginItem.h"

#include "platform/linux/desktop/DesktopEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace mirelo {
namespace {

// The file at `path`, its links resolved; a file that does not exist stays as written.
QString resolvedPath(const QString& path) {
    // canonicalFilePath is empty for a file that does not exist, so that case falls back to the
    // absolute path with . and .. removed; for example, /opt/x/bin/../app becomes /opt/x/app.
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// What `program` (a name or a path, from an Exec key) runs: a name is looked up on PATH.
QString resolvedProgram(const QString& program) {
    // Any slash makes it a path, and a relative one is resolved against the working directory. A
    // bare name that PATH does not find gives an empty string, which then matches no program.
    if (program.contains(QLatin1Char('/'))) {
        return resolvedPath(program);
    }
    const QString found = QStandardPaths::findExecutable(program);
    return found.isEmpty() ? QString() : resolvedPath(found);
}

} // namespace

AutostartLoginItem::AutostartLoginItem(QString executable) : executable_(std::move(executable)) {}

QString AutostartLoginItem::entryPath() {
    // GenericConfigLocation is $XDG_CONFIG_HOME, or ~/.config when that is unset.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/") + QString::fromUtf8(kDesktopId.data(), kDesktopId.size()) +
           QStringLiteral(".desktop");
}

namespace {

// A missing or unreadable entry reads as empty text, which statusOf counts as no entry.
QByteArray entryText() {
    QFile file(AutostartLoginItem::entryPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

LoginItemStatus AutostartLoginItem::status() {
    const QByteArray bytes = entryText();
    return statusOf(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

std::optional<std::string> AutostartLoginItem::upgradeEntry() {
    const QByteArray bytes = entryText();
    const std::string_view text(bytes.constData(), static_cast<size_t>(bytes.size()));
    // Only an enabled entry for this program that lacks the login option is rewritten. A missing,
    // switched-off or foreign entry is left alone and reported as success.
    if (statusOf(text) != LoginItemStatus::Enabled || autostartEntryPassesLoginOption(text)) {
        return std::nullopt;
    }
    return registerItem();
}

LoginItemStatus AutostartLoginItem::statusOf(std::string_view text) const {
    // An empty file and a switched-off entry are both not registered before the Exec program is
    // even looked at.
    if (text.empty() || !autostartEntryEnabled(text)) {
        return LoginItemStatus::NotRegistered;
    }
    const std::optional<std::string> program = autostartEntryProgram(text);
    // Both sides are resolved paths, so a symlink in Exec, or a PATH name reaching the same file,
    // still matches.
    return program && resolvedProgram(QString::fromStdString(*program)) == executable()
               ? LoginItemStatus::Enabled
               : LoginItemStatus::NotRegistered;
}

QString AutostartLoginItem::executable() const {
    // An empty executable_ means this program's own file.
    return resolvedPath(executable_.isEmpty() ? QCoreApplication::applicationFilePath()
                                              : executable_);
}

std::optional<std::string> AutostartLoginItem::registerItem() {
    const QString path = entryPath();
    std::error_code error;
    // Missing parents are made too; a directory that already exists is not an error.
    std::filesystem::create_directories(
        std::filesystem::path(QFile::encodeName(QFileInfo(path).path()).toStdString()), error);
    if (error) {
        return error.message();
    }
    const QString self = executable();
    // The program's own file name is looked up on PATH. Both results go to autostartProgram, which
    // picks between the bare name and the absolute path.
    const QString onPath = resolvedProgram(QFileInfo(self).fileName());
    const std::string text =
        autostartEntryText(autostartProgram(self.toStdString(), onPath.toStdString()));

    // QSaveFile writes a temporary file and replaces the entry only on commit, so a failure leaves
    // any old entry as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString().toStdString();
    }
    file.write(text.data(), static_cast<qint64>(text.size()));
    // A failed write also surfaces here, since commit() then fails and discards the temporary
    // file.
    if (!file.commit()) {
        return file.errorString().toStdString();
    }
    return std::nullopt;
}

std::optional<std::string> AutostartLoginItem::unregisterItem() {
    // ENOENT means the entry is already gone, which counts as success; any other errno becomes its
    // system message.
    if (::unlink(QFile::encodeName(entryPath()).constData()) != 0 && errno != ENOENT) {
        return std::error_code(errno, std::generic_category()).message();
    }
    return std::nullopt;
}

} // namespace mirelo
