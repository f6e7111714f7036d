#include "platform/linux/DBusUserNotifications.h"

#include "ServicesTestSupport.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QRegularExpression>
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

    const QString us = QDBusConnection::sessionBus().baseService();
    std::optional<MonitoredMessage> call;
    std::optional<MonitoredMessage> reply;
    ASSERT_TRUE(pumpUntil([&] {
        for (const auto& message : monitor.messages()) {
            if (message.header.startsWith("method call") && message.field("sender") == us &&
                message.field("member") == "Notify") {
                call = message;
            }
            // dbus-monitor's output is read while it streams: a reply counts once its body
            // line has arrived too.
            if (call && message.header.startsWith("method return") &&
                message.field("destination") == us &&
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

} // namespace
} // namespace mirelo
