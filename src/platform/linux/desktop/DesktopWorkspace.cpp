// SPDX-License-Identifier: MIT
#include "platform/linux/desktop/DesktopWorkspace.h"

#include "platform/linux/desktop/DesktopEntry.h"
#include "platform/linux/glib/SessionBus.h"

#include <QCoreApplication>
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

// The bus answers a call only after the calls sent before it on the same connection.
constexpr int kRoundTripTimeoutMs = 1000;

} // namespace

// The settings application's bus names, watched for their owner leaving. Main thread: the
// signals arrive through GLib's default main context; the subscriptions go before the Bus.
struct DesktopWorkspace::NameWatch {
    glib::ConnectionPtr connection;
    std::map<std::string, guint> subscriptions; // name -> its NameOwnerChanged subscription
    std::function<void()> left;

    NameWatch() = default;
    NameWatch(const NameWatch&) = delete;
    NameWatch& operator=(const NameWatch&) = delete;
    ~NameWatch() {
        for (const auto& [name, id] : subscriptions) {
            g_dbus_connection_signal_unsubscribe(connection.get(), id);
        }
    }

    static void ownerChanged(GDBusConnection* /*connection*/, const gchar* /*sender*/,
                             const gchar* /*path*/, const gchar* /*interface*/,
                             const gchar* /*signal*/, GVariant* parameters, gpointer data) {
        if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(sss)"))) {
            return;
        }
        const char* newOwner = nullptr;
        g_variant_get(parameters, "(&s&s&s)", nullptr, nullptr, &newOwner);
        if (newOwner[0] == '\0') { // gone from the bus
            static_cast<NameWatch*>(data)->left();
        }
    }

    // Watches `name` from now on, on a new connection when the bus went away since; false
    // without a bus.
    bool add(const std::string& name) {
        if (connection && g_dbus_connection_is_closed(connection.get()) != FALSE) {
            for (const auto& [watched, id] : subscriptions) {
                g_dbus_connection_signal_unsubscribe(connection.get(), id);
            }
            subscriptions.clear();
            connection.reset();
        }
        if (subscriptions.count(name) != 0) {
            return true;
        }
        if (!connection) {
            std::string error;
            connection = glib::openSessionConnection(error);
            if (!connection) {
                return false;
            }
        }
        // Only the bus itself sends NameOwnerChanged: matched by sender, as every bus keeps it.
        subscriptions.emplace(name,
                              g_dbus_connection_signal_subscribe(
                                  connection.get(), "org.freedesktop.DBus", "org.freedesktop.DBus",
                                  "NameOwnerChanged", "/org/freedesktop/DBus", name.c_str(),
                                  G_DBUS_SIGNAL_FLAGS_NONE, &ownerChanged, this, nullptr));
        return true;
    }
};

DesktopWorkspace::DesktopWorkspace() : findSettings_(true) {}

DesktopWorkspace::DesktopWorkspace(std::optional<SettingsApplication> settings)
    : findSettings_(false), settings_(std::move(settings)) {}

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
        watchBusNames();
    }
    qint64 pid = 0;
    if (!QProcess::startDetached(program, arguments, QString(), &pid)) {
        return;
    }
    if (settings_->busNames.empty()) {
        watchProcess(pid);
    }
}

void DesktopWorkspace::watchBusNames() {
    if (!nameWatch_) {
        nameWatch_ = std::make_unique<NameWatch>();
        nameWatch_->left = [this] { reportSettingsQuit(0); };
    }
    for (const auto& name : settings_->busNames) {
        nameWatch_->add(name);
    }
    // Watched before the start, so that even a quick quit is seen: once the bus has answered,
    // it has the match rules sent before.
    if (nameWatch_->connection) {
        glib::Error error;
        glib::callBus(nameWatch_->connection.get(), "GetId", nullptr, kRoundTripTimeoutMs, error);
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
