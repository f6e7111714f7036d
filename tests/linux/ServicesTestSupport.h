// SPDX-License-Identifier: MIT
#pragma once

#include "support/PumpUntil.h"

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <optional>

namespace mirelo::test {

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
