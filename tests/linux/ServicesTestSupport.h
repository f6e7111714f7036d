// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

namespace mirelo::test {

// Runs the event loop until `done` holds or `timeout` passes; whether it held.
inline bool pumpUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    QElapsedTimer clock;
    clock.start();
    QTimer wake; // so that waiting for events never outlasts the deadline
    wake.start(10);
    while (!done()) {
        if (clock.hasExpired(timeout.count())) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

struct ToolResult {
    int exitCode = -1;
    QByteArray output;
};

// Runs a program with fixed arguments while this process keeps serving its own events (the
// program may be asking this process for the clipboard); nothing when it did not finish in time.
inline std::optional<ToolResult> runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments);
    bool finished = false;
    QObject::connect(&process, &QProcess::finished, [&] { finished = true; });
    if (!pumpUntil([&] { return finished || process.state() == QProcess::NotRunning; })) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit) {
        return std::nullopt;
    }
    return ToolResult{process.exitCode(), process.readAllStandardOutput()};
}

} // namespace mirelo::test
