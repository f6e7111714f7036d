// SPDX-License-Identifier: MIT
// The monitor stream's handshake against buses that misbehave: each failure comes back as a
// value with a readable reason, and a bus that never answers holds the caller up only until
// the deadline. (The stream against real buses: BannerSourceTest.)
#include "platform/linux/banner/BusMonitorStream.h"

#include <gtest/gtest.h>

#include <gio/gio.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace mirelo::banner {
namespace {

// A listening Unix socket that answers the first client's first line with `answer` (nothing
// when empty), then holds the connection open until it is destroyed. Closes at once when
// `answer` is "close".
class FakeBus {
public:
    explicit FakeBus(std::string answer) : answer_(std::move(answer)) {
        char pattern[] = "/tmp/mirelo-fake-bus-XXXXXX";
        directory_ = ::mkdtemp(pattern);
        path_ = directory_ + "/bus";
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(listener_, 1), 0);
        thread_ = std::thread([this] { serve(); });
    }
    ~FakeBus() {
        ::shutdown(listener_, SHUT_RDWR);
        if (client_ >= 0) {
            ::shutdown(client_, SHUT_RDWR);
        }
        thread_.join();
        ::close(listener_);
        if (client_ >= 0) {
            ::close(client_);
        }
        ::unlink(path_.c_str());
        ::rmdir(directory_.c_str());
    }
    FakeBus(const FakeBus&) = delete;
    FakeBus& operator=(const FakeBus&) = delete;

    std::string address() const { return "unix:path=" + path_; }

private:
    void serve() {
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            return;
        }
        if (answer_ == "close") {
            ::close(client);
            return;
        }
        client_ = client;
        std::string line;
        char c = 0;
        while (line.find("\r\n") == std::string::npos && ::read(client, &c, 1) == 1) {
            line += c;
        }
        if (!answer_.empty()) {
            const ssize_t written = ::write(client, answer_.data(), answer_.size());
            if (written != static_cast<ssize_t>(answer_.size())) {
                ADD_FAILURE() << "the fake bus sent " << written << " of " << answer_.size()
                              << " bytes of its answer";
            }
        }
        // Held open; whatever else comes is read and ignored until the end.
        char buffer[256];
        while (::read(client, buffer, sizeof buffer) > 0) {
        }
    }

    std::string answer_;
    std::string directory_;
    std::string path_;
    int listener_ = -1;
    int client_ = -1;
    std::thread thread_;
};

TEST(BusMonitorStreamTest, ABusThatMisbehavesIsAReadableErrorWithinTheDeadline) {
    struct Case {
        const char* name;
        std::string answer;
        const char* wantInError; // null: any reason
    };
    const Case kCases[] = {
        {"rejects the user", "REJECTED EXTERNAL\r\n", "did not accept this user"},
        {"never answers", "", "did not answer in time"},
        {"closes at once", "close", nullptr},
        {"accepts, then sends what is not D-Bus", "OK 0123456789abcdef\r\nnot a D-Bus message!",
         "not a D-Bus message"},
        {"accepts, then never answers Hello", "OK 0123456789abcdef\r\n", "did not answer in time"},
    };
    const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string old = saved != nullptr ? saved : "";
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        FakeBus bus(c.answer);
        ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1);
        std::string error;
        int handled = 0;
        const auto start = std::chrono::steady_clock::now();
        const auto stream = BusMonitorStream::open(
            {"type='signal'"}, [&](GDBusMessage*) { ++handled; }, 300, error);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(stream, nullptr);
        EXPECT_FALSE(error.empty());
        if (c.wantInError != nullptr) {
            EXPECT_NE(error.find(c.wantInError), std::string::npos) << error;
        }
        EXPECT_EQ(handled, 0);
        // The deadline is 300 ms; generous for a busy machine, catches only a hang.
        EXPECT_LT(elapsed, std::chrono::seconds(10));
    }
    if (saved != nullptr) {
        ::setenv("DBUS_SESSION_BUS_ADDRESS", old.c_str(), 1);
    } else {
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
}

} // namespace
} // namespace mirelo::banner
