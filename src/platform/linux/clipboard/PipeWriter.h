// SPDX-License-Identifier: MIT
#pragma once

#include <QSocketNotifier>

#include <memory>
#include <string>

namespace mirelo {

// Writes bytes into a pipe (or socket) without ever waiting for its reader: what the pipe does not
// take at once goes when it can, from the main loop. The descriptor is closed once everything is
// written, the reader has gone, or the writer is dropped. A reader that has gone never raises
// SIGPIPE in this program. Main thread only.
class PipeWriter final {
public:
    // Takes `fd` over.
    PipeWriter(int fd, std::string bytes);
    ~PipeWriter();
    PipeWriter(const PipeWriter&) = delete;
    PipeWriter& operator=(const PipeWriter&) = delete;

    // Whether the writer is finished (written, or given up) and its descriptor closed.
    bool done() const { return fd_ < 0; }

private:
    void writeSome();
    void close();

    int fd_;
    std::string bytes_;
    std::size_t written_ = 0;
    std::unique_ptr<QSocketNotifier> writable_;
};

} // namespace mirelo
