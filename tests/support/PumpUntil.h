// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <glib.h>

#include <chrono>
#include <functional>
#include <optional>

namespace mirelo::test {

// Serves this thread's events until `done` holds or `timeout` passes; whether it held. The
// real-time tests wait with this, on a condition, never for a fixed time. With a
// QCoreApplication, Qt's event loop runs (it also runs GLib's main context); without one,
// GLib's default main context does, where GDBus and libatspi deliver.
inline bool pumpUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::optional<QTimer> wake; // so that waiting for Qt's events never outlasts the deadline
    if (QCoreApplication::instance() != nullptr) {
        wake.emplace();
        wake->start(10);
    }
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        if (wake) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            g_usleep(10'000);
            while (g_main_context_iteration(nullptr, FALSE) != FALSE) {
            }
        }
    }
    return true;
}

// Runs `body` inside an event loop of its own, as the program runs everything inside the
// application's exec(): a loop that `body` runs (a modal dialog's, a drag's) is a nested one, as
// it is in the program.
inline void insideTheApplicationLoop(const std::function<void()>& body) {
    QEventLoop application;
    QTimer::singleShot(0, &application, [&] {
        body();
        application.quit();
    });
    application.exec();
}

} // namespace mirelo::test
