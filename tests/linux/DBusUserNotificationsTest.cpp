// SPDX-License-Identifier: MIT
#include "platform/linux/notify/DBusUserNotifications.h"

#include "ServicesTestSupport.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

namespace mirelo {
namespace {

using test::pumpUntil;

// One message as dbus-monitor prints it: the header line and the lines of its arguments.
struct MonitoredMessage {
    QString header;
    QStringList body;
    QString field(const QString& name) const {
        const auto match =
            QRegularExpression(QStringLiteral("\\b%1=([^ ;]+)").arg(name)).match(header);
        return match.hasMatch() ? match.captured(1) : QString();
    }
};

// A second connection that watches the Notify calls and every method return on the session bus.
class BusMonitor {
public:
    BusMonitor() {
        process_.start(QStringLiteral("dbus-monitor"),
                       {"--session", "interface='org.freedesktop.Notifications',member='Notify'",
                        "type='method_return'"});
        QObject::connect(&process_, &QProcess::readyReadStandardOutput,
                         [this] { output_ += process_.readAllStandardOutput(); });
    }
    ~BusMonitor() {
        process_.kill();
        process_.waitForFinished();
    }
    BusMonitor(const BusMonitor&) = delete;
    BusMonitor& operator=(const BusMonitor&) = delete;

    // Once the bus has made it a monitor, it loses its name.
    bool ready() {
        return pumpUntil([this] { return output_.contains("member=NameLost"); });
    }

    const QByteArray& output() const { return output_; }

    std::vector<MonitoredMessage> messages() const {
        std::vector<MonitoredMessage> messages;
        for (const QString& line : QString::fromUtf8(output_).split('\n')) {
            if (!line.startsWith(' ') && !line.isEmpty()) {
                messages.push_back({line, {}});
            } else if (!messages.empty() && !line.trimmed().isEmpty()) {
                messages.back().body << line.trimmed();
            }
        }
        return messages;
    }

private:
    QProcess process_;
    QByteArray output_;
};

std::optional<AuthorizationStatus> statusOf(UserNotifications& notifications) {
    std::optional<AuthorizationStatus> status;
    notifications.getAuthorizationStatus([&](AuthorizationStatus s) { status = s; });
    EXPECT_FALSE(status.has_value()) << "answered before returning";
    pumpUntil([&] { return status.has_value(); });
    return status;
}

struct Answer {
    bool granted = false;
    std::optional<std::string> error;
};

std::optional<Answer> requestOf(UserNotifications& notifications) {
    std::optional<Answer> answer;
    notifications.requestAuthorization({true, true},
                                       [&](bool granted, std::optional<std::string> error) {
                                           answer = Answer{granted, std::move(error)};
                                       });
    pumpUntil([&] { return answer.has_value(); });
    return answer;
}

TEST(DBusUserNotifications, NotifyReachesTheNotificationServer) {
    BusMonitor monitor;
    ASSERT_TRUE(monitor.ready());
    DBusUserNotifications notifications;
    notifications.add({"6F1C0A52-1D40-4B51-A4B2-2E3F1A7C9D10", "Verification code copied",
                       "Paste it where you need it.", true});

    // The notifications go out on a connection of their own: ours is the Notify from Mirelo.
    std::optional<MonitoredMessage> call;
    std::optional<MonitoredMessage> reply;
    ASSERT_TRUE(pumpUntil([&] {
        for (const auto& message : monitor.messages()) {
            if (message.header.startsWith("method call") && message.field("member") == "Notify" &&
                message.body.value(0) == "string \"Mirelo\"") {
                call = message;
            }
            // dbus-monitor's output is read while it streams: a reply counts once its body
            // line has arrived too.
            if (call && message.header.startsWith("method return") &&
                message.field("destination") == call->field("sender") &&
                message.field("reply_serial") == call->field("serial") && !message.body.isEmpty()) {
                reply = message;
            }
        }
        return reply.has_value();
    })) << "no answer from the notification server to our Notify; the bus carried:\n"
        << monitor.output().toStdString();

    EXPECT_EQ(call->field("destination"), "org.freedesktop.Notifications");
    const QStringList& body = call->body;
    ASSERT_GE(body.size(), 5);
    EXPECT_EQ(body.mid(0, 5),
              (QStringList{"string \"Mirelo\"", "uint32 0", "string \"io.mirelo.Mirelo\"",
                           "string \"Verification code copied\"",
                           "string \"Paste it where you need it.\""}));
    const QString all = body.join('\n');
    EXPECT_TRUE(all.contains("array [\n]")) << "actions should be empty:\n" << all.toStdString();
    EXPECT_TRUE(
        all.contains("string \"sound-name\"\nvariant             string \"message-new-instant\""))
        << all.toStdString();
    EXPECT_TRUE(
        all.contains("string \"desktop-entry\"\nvariant             string \"io.mirelo.Mirelo\""))
        << all.toStdString();
    EXPECT_TRUE(all.contains("string \"transient\"\nvariant             boolean true"))
        << all.toStdString();
    EXPECT_EQ(body.last(), "int32 -1");
    EXPECT_TRUE(reply->body.first().startsWith("uint32 ")); // the server's id for it
}

// The session decides: with a notification daemon, and without one (scripts/headless-session
// --daemon none), where the bus is then told it could start one on demand.
TEST(DBusUserNotifications, AuthorizedWhileAServerRunsOrCanBeStarted) {
    const QString daemon = qEnvironmentVariable("HEADLESS_SESSION_DAEMON");
    if (daemon.isEmpty()) {
        GTEST_SKIP() << "needs the session of scripts/headless-session";
    }
    DBusUserNotifications notifications;
    const auto answer = requestOf(notifications);
    ASSERT_TRUE(answer.has_value());
    if (daemon != "none") {
        EXPECT_EQ(statusOf(notifications), AuthorizationStatus::Authorized);
        EXPECT_TRUE(answer->granted);
        EXPECT_EQ(answer->error, std::nullopt);
        return;
    }
    EXPECT_EQ(statusOf(notifications), AuthorizationStatus::Denied);
    EXPECT_FALSE(answer->granted);
    EXPECT_TRUE(answer->error.has_value());

    QFile service(qEnvironmentVariable("HEADLESS_SESSION_DIR") +
                  "/services/mirelo-test-notifications.service");
    ASSERT_TRUE(service.open(QIODevice::WriteOnly));
    service.write("[D-BUS Service]\nName=org.freedesktop.Notifications\nExec=/bin/false\n");
    service.close();
    const QDBusMessage reload = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ReloadConfig"));
    ASSERT_EQ(reload.type(), QDBusMessage::ReplyMessage) << reload.errorMessage().toStdString();
    EXPECT_EQ(statusOf(notifications), AuthorizationStatus::Authorized);
    service.remove();
}

TEST(DBusUserNotifications, CallsFromAnotherThreadAreAnsweredOnTheMainThread) {
    DBusUserNotifications notifications;
    QThread* answeredOn = nullptr;
    std::thread([&] {
        notifications.getAuthorizationStatus(
            [&](AuthorizationStatus) { answeredOn = QThread::currentThread(); });
    }).join();
    ASSERT_TRUE(pumpUntil([&] { return answeredOn != nullptr; }));
    EXPECT_EQ(answeredOn, QCoreApplication::instance()->thread());
}

// A session bus of the test's own at a fixed address, that goes down and comes back there.
class PrivateBus {
public:
    explicit PrivateBus(QString path) : path_(std::move(path)) {}
    ~PrivateBus() { stop(); }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    QString address() const { return QStringLiteral("unix:path=") + path_; }

    bool start() {
        QFile::remove(path_);
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {"--session", "--nofork", "--address=" + address()});
        return pumpUntil([this] {
            const QString probe = QStringLiteral("private-bus-probe");
            const bool listening = QDBusConnection::connectToBus(address(), probe).isConnected();
            QDBusConnection::disconnectFromBus(probe);
            return listening;
        });
    }
    void stop() {
        if (daemon_.state() != QProcess::NotRunning) {
            daemon_.terminate();
            daemon_.waitForFinished();
        }
    }

private:
    QString path_;
    QProcess daemon_;
};

// A notification server on a bus of the test's: it answers each Notify with a new id, and keeps
// the summaries it was sent.
class CountingServer final : public QDBusVirtualObject {
public:
    // Connects to the bus at `address` (again) and takes the notification name there.
    bool serveOn(const QString& address) {
        const QString name = QStringLiteral("counting-server-%1").arg(++connections_);
        QDBusConnection bus = QDBusConnection::connectToBus(address, name);
        return bus.registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"), this) &&
               bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }
    int notified() const { return static_cast<int>(summaries_.size()); }
    const QStringList& summaries() const { return summaries_; }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() != QLatin1String("Notify")) {
            return false;
        }
        summaries_.append(message.arguments().value(3).toString());
        return connection.send(message.createReply(static_cast<uint>(summaries_.size())));
    }

private:
    int connections_ = 0;
    QStringList summaries_;
};

TEST(DBusUserNotifications, PostsAgainOnceTheSessionBusCameBack) {
    const QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    PrivateBus bus(directory.filePath(QStringLiteral("bus")));
    const QByteArray sessionBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    const NotificationRequest copied{"6F1C0A52-1D40-4B51-A4B2-2E3F1A7C9D10",
                                     "Verification code copied", "Paste it where you need it.",
                                     true};
    CountingServer server;
    {
        ASSERT_TRUE(bus.start());
        ASSERT_TRUE(server.serveOn(bus.address()));
        DBusUserNotifications notifications;
        notifications.add(copied);
        EXPECT_TRUE(pumpUntil([&] { return server.notified() == 1; }));

        bus.stop();
        ASSERT_TRUE(bus.start());
        ASSERT_TRUE(server.serveOn(bus.address()));
        NotificationRequest later = copied;
        later.title = "Later";
        notifications.add(later);
        // Not a count: when the answer to the first was still on its way as the bus went, that
        // call cannot be told from one that never left, and it is posted again too.
        EXPECT_TRUE(pumpUntil([&] { return server.summaries().contains(QStringLiteral("Later")); }))
            << "nothing was posted on the bus that came back";
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", sessionBus);
}

} // namespace
} // namespace mirelo
