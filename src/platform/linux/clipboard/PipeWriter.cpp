// SPDX-License-Identifier: MIT
#include "platform/linux/clipboard/PipeWriter.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

namespace mirelo {
namespace {

// write(2) with SIGPIPE held back: a reader that closed its end must not end the program. The
// signal this write raised is taken back off the thread; one that was pending before stays.
ssize_t writeWithoutSigpipe(int fd, const char* data, std::size_t size) {
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    const bool wasPending = sigismember(&pending, SIGPIPE) == 1;
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    const ssize_t result = ::write(fd, data, size);
    const int error = errno;
    if (result < 0 && error == EPIPE && !wasPending) {
        const timespec now{};
        while (sigtimedwait(&pipeSignal, nullptr, &now) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    errno = error;
    return result;
}

} // namespace

PipeWriter::PipeWriter(int fd, std::string bytes) : fd_(fd), bytes_(std::move(bytes)) {
    const int flags = fcntl(fd_, F_GETFL);
    if (flags < 0 || fcntl(fd_, F_SETFL, flags | O_NONBLOCK) < 0) {
        close();
        return;
    }
    writeSome();
    if (!done()) {
        writable_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Write);
        QObject::connect(writable_.get(), &QSocketNotifier::activated, writable_.get(),
                         [this] { writeSome(); });
    }
}

PipeWriter::~PipeWriter() {
    writable_.reset();
    close();
}

void PipeWriter::writeSome() {
    while (written_ < bytes_.size()) {
        const ssize_t n =
            writeWithoutSigpipe(fd_, bytes_.data() + written_, bytes_.size() - written_);
        if (n > 0) {
            written_ += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return; // the pipe is full: the notifier calls again
        } else {
            break; // the reader has gone, or the descriptor is no pipe at all
        }
    }
    close();
}

void PipeWriter::close() {
    if (writable_) {
        writable_->setEnabled(false);
        // Not deleted here: this may run inside the notifier's own signal.
        writable_.release()->deleteLater();
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

} // namespace mirelo
