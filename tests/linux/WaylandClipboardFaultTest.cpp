// SPDX-License-Identifier: MIT
// The Wayland clipboard when the compositor is not there or drops the connection: the item goes
// through Qt's clipboard instead, nothing ends the program, and the next item connects anew. A
// listening socket stands in for a compositor that goes away; a real one would add nothing.
#include "delivery/ClipboardWriter.h"
#include "platform/linux/clipboard/ClipboardPasteboard.h"

#include "ServicesTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>

namespace mirelo {
namespace {

using test::pumpUntil;

// True when Qt's clipboard currently holds exactly this text.
bool qtClipboardReads(const QString& text) {
    return QGuiApplication::clipboard()->text() == text;
}

// A compositor that takes each connection and drops it at once, or keeps it without a word.
class FakeCompositor {
public:
    enum class Behaviour { Drop, Silent };
    // Listens on a Unix socket at the given path. The name is cut to one byte short of sun_path,
    // so the zeroed address stays NUL-terminated. The notifier reports a pending connection as
    // readable, and each activation accepts one client.
    FakeCompositor(const QString& path, Behaviour behaviour) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = path.toLocal8Bit();
        std::memcpy(address.sun_path, name.constData(),
                    std::min(sizeof(address.sun_path) - 1, static_cast<std::size_t>(name.size())));
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        EXPECT_EQ(::listen(fd_, 4), 0);
        notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this, behaviour] {
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client >= 0) {
                ++connections_;
                if (behaviour == Behaviour::Drop) {
                    ::close(client);
                } else {
                    // Kept open and never written to, so the client sees neither data nor a
                    // hangup.
                    silent_.push_back(client);
                }
            }
        });
    }
    // The notifier goes first so it stops watching the listening descriptor before that is closed.
    ~FakeCompositor() {
        notifier_.reset();
        for (const int client : silent_) {
            ::close(client);
        }
        ::close(fd_);
    }
    int connections() const { return connections_; }

private:
    int fd_ = -1;
    int connections_ = 0;
    std::vector<int> silent_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

class WaylandClipboardFaultTest : public testing::Test {
protected:
    void SetUp() override {
        // Each test gets a fresh temporary runtime directory for its socket.
        ASSERT_TRUE(runtime_.isValid());
        // The clipboard starts with other text, so reading a code later shows it was written by
        // this test.
        QGuiApplication::clipboard()->setText(QStringLiteral("what the user copied"));
    }
    // Unsetting WAYLAND_DISPLAY keeps one test's fake display out of the next.
    void TearDown() override { qunsetenv("WAYLAND_DISPLAY"); }
    QString socketPath() const { return runtime_.filePath(QStringLiteral("wayland-fake")); }

    QTemporaryDir runtime_;
};

// With nothing listening at WAYLAND_DISPLAY, the code still reaches Qt's clipboard, the pasteboard
// does not claim ownership, and chooseClipboardPath() picks X11.
TEST_F(WaylandClipboardFaultTest, WithoutACompositorTheItemGoesThroughQt) {
    qputenv("WAYLAND_DISPLAY", socketPath().toLocal8Bit()); // nothing listens there
    ClipboardPasteboard pasteboard(ClipboardPath::Wayland);
    copyToClipboard(pasteboard, "482913");
    ASSERT_TRUE(pumpUntil([] { return qtClipboardReads(QStringLiteral("482913")); }));
    EXPECT_FALSE(pasteboard.ownsClipboard());
    EXPECT_EQ(chooseClipboardPath(), ClipboardPath::X11) << "no compositor answered at start-up";
}

// Each code opens a new connection after the last was dropped (1, then 2), and each still lands in
// Qt's clipboard.
TEST_F(WaylandClipboardFaultTest, ADroppedConnectionFallsBackAndTheNextCodeConnectsAgain) {
    FakeCompositor compositor(socketPath(), FakeCompositor::Behaviour::Drop);
    qputenv("WAYLAND_DISPLAY", socketPath().toLocal8Bit());
    ClipboardPasteboard pasteboard(ClipboardPath::Wayland);

    copyToClipboard(pasteboard, "482913");
    ASSERT_TRUE(pumpUntil([] { return qtClipboardReads(QStringLiteral("482913")); }));
    EXPECT_EQ(compositor.connections(), 1);

    copyToClipboard(pasteboard, "739204");
    ASSERT_TRUE(pumpUntil([] { return qtClipboardReads(QStringLiteral("739204")); }));
    EXPECT_EQ(compositor.connections(), 2);
    EXPECT_FALSE(pasteboard.ownsClipboard());
}

// A compositor that accepts the connection but never answers still lets the code reach Qt's
// clipboard within pumpUntil's wait, after one connection.
TEST_F(WaylandClipboardFaultTest, ACompositorThatDoesNotAnswerDoesNotHoldTheCode) {
    FakeCompositor compositor(socketPath(), FakeCompositor::Behaviour::Silent);
    qputenv("WAYLAND_DISPLAY", socketPath().toLocal8Bit());
    ClipboardPasteboard pasteboard(ClipboardPath::Wayland);
    copyToClipboard(pasteboard, "482913");
    ASSERT_TRUE(pumpUntil([] { return qtClipboardReads(QStringLiteral("482913")); }));
    EXPECT_EQ(compositor.connections(), 1);
}

} // namespace
} // namespace mirelo
