// SPDX-License-Identifier: MIT
#include "platform/linux/desktop/DesktopWorkspace.h"

#include "platform/linux/desktop/DesktopEntry.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <sys/syscall.h>
#include <unistd.h>

namespace mirelo {
namespace {

QString toQString(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QString findProgram(const std::string& program) {
    const QString name = QString::fromStdString(program);
    if (QFileInfo(name).isAbsolute()) {
        return QFileInfo(name).isExecutable() ? name : QString();
    }
    return QStandardPaths::findExecutable(name);
}

} // namespace

DesktopWorkspace::DesktopWorkspace()
    : findSettings_(true), bus_(std::make_unique<QDBusConnection>(QDBusConnection::sessionBus())) {}

DesktopWorkspace::DesktopWorkspace(std::optional<SettingsApplication> settings,
                                   const QDBusConnection& bus)
    : findSettings_(false), settings_(std::move(settings)),
      bus_(std::make_unique<QDBusConnection>(bus)) {}

DesktopWorkspace::~DesktopWorkspace() {
    // The notifiers go before the descriptors they watch.
    const auto children = context_.children();
    qDeleteAll(children);
    for (int fd : processFds_) {
        ::close(fd);
    }
}

void DesktopWorkspace::openURL(std::string_view url) {
    if (url == kAccessibilitySettingsURL) {
        startSettings();
        return;
    }
    QDesktopServices::openUrl(QUrl(toQString(url)));
}

void DesktopWorkspace::startSettings() {
    if (findSettings_) {
        settings_ =
            findSettingsApplication(qEnvironmentVariable("XDG_CURRENT_DESKTOP").toStdString(),
                                    [](const std::string& p) { return !findProgram(p).isEmpty(); });
    }
    if (!settings_) {
        return;
    }
    const QString program = findProgram(settings_->program);
    if (program.isEmpty()) {
        return;
    }
    QStringList arguments;
    for (const auto& argument : settings_->arguments) {
        arguments << QString::fromStdString(argument);
    }
    if (!settings_->busNames.empty()) {
        // Watched before the start, so that even a quick quit is seen.
        if (busWatcher_ == nullptr) {
            busWatcher_ = new QDBusServiceWatcher(
                QString(), *bus_, QDBusServiceWatcher::WatchForUnregistration, &context_);
            QObject::connect(busWatcher_, &QDBusServiceWatcher::serviceUnregistered, &context_,
                             [this] { reportSettingsQuit(0); });
        }
        for (const auto& name : settings_->busNames) {
            if (!busWatcher_->watchedServices().contains(QString::fromStdString(name))) {
                busWatcher_->addWatchedService(QString::fromStdString(name));
            }
        }
    }
    qint64 pid = 0;
    if (!QProcess::startDetached(program, arguments, QString(), &pid)) {
        return;
    }
    if (settings_->busNames.empty()) {
        watchProcess(pid);
    }
}

void DesktopWorkspace::watchProcess(qint64 pid) {
    // Through syscall(): glibc's own wrapper is declared without C linkage in some releases.
    const auto fd = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0U));
    if (fd < 0) {
        if (errno == ESRCH) { // gone already
            QMetaObject::invokeMethod(
                &context_, [this, pid] { reportSettingsQuit(pid); }, Qt::QueuedConnection);
        }
        return;
    }
    processFds_.insert(fd);
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, &context_);
    QObject::connect(notifier, &QSocketNotifier::activated, &context_, [this, notifier, fd, pid] {
        notifier->setEnabled(false);
        notifier->deleteLater();
        ::close(fd);
        processFds_.erase(fd);
        reportSettingsQuit(pid);
    });
}

void DesktopWorkspace::reportSettingsQuit(qint64 pid) {
    const RunningApplication application{std::string(kSettingsApplicationIdentifier),
                                         static_cast<int>(pid)};
    // A copy: an observer may add or remove observers.
    const auto observers = observers_;
    for (const auto& [token, observer] : observers) {
        if (observers_.count(token) != 0) {
            observer(application);
        }
    }
}

Workspace::ObserverToken DesktopWorkspace::addTerminationObserver(TerminationObserver observer) {
    const ObserverToken token = nextToken_++;
    observers_.emplace(token, std::move(observer));
    return token;
}

void DesktopWorkspace::removeTerminationObserver(ObserverToken token) {
    observers_.erase(token);
}

std::string DesktopWorkspace::applicationFileURL() {
    QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation,
                                          toQString(kDesktopId) + QStringLiteral(".desktop"));
    if (path.isEmpty()) {
        path = QCoreApplication::applicationFilePath();
    }
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded).toStdString();
}

void DesktopWorkspace::terminate() {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
}

} // namespace mirelo
