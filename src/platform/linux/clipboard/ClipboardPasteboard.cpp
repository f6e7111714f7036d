// SPDX-License-Identifier: MIT
#include "platform/linux/clipboard/ClipboardPasteboard.h"

#include "platform/linux/clipboard/ClipboardLog.h"
#include "platform/linux/clipboard/DataControlClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace mirelo {

// On Wayland the fallback marks the item as served through X11 and publishes whatever `item_`
// holds when the callback runs through QClipboard.
ClipboardPasteboard::ClipboardPasteboard(ClipboardPath path) {
    if (path == ClipboardPath::Wayland) {
        wayland_ = std::make_unique<DataControlClipboard>([this] {
            qCWarning(lcClipboard) << "the item goes through X11 instead";
            served_ = Served::X11;
            qt_.publish(item_);
        });
    }
}

ClipboardPasteboard::~ClipboardPasteboard() {
    // The queued publication would be dropped along with `context_`, so a pending one runs now;
    // QClipboard needs the application, so nothing is published once it is gone.
    if (publishPending_ && QGuiApplication::instance() != nullptr) {
        publish();
    }
}

void ClipboardPasteboard::clearContents() {
    // The item taken, if it was, is counted before it is replaced: the count never falls back.
    if (taken()) {
        ++changeCount_;
    }
    // Example: `changeCount_` 3 with the item taken reports 4; this clear makes `changeCount_` 5,
    // and Pending is never taken, so the count reads 5.
    ++changeCount_;
    served_ = Served::Pending;
    item_.clear();
    schedulePublish();
}

std::uint64_t ClipboardPasteboard::changeCount() const {
    // The taken item adds one on top of the stored count, until the next clear folds it in.
    return changeCount_ + (taken() ? 1 : 0);
}

bool ClipboardPasteboard::taken() const {
    switch (served_) {
    case Served::Nothing:
    case Served::Pending:
        return false;
    case Served::X11:
        // On X11 the item is taken once Qt no longer owns the selection.
        return !QGuiApplication::clipboard()->ownsClipboard();
    case Served::Wayland:
        // `wayland_` is set here: Served::Wayland is only chosen in publish() when `wayland_`
        // exists.
        return !wayland_->holdsItem();
    }
    return false;
}

void ClipboardPasteboard::setString(std::string_view value, std::string_view type) {
    item_.set(type, value);
    schedulePublish();
}

bool ClipboardPasteboard::ownsClipboard() const {
    return wayland_ && wayland_->ownsClipboard();
}

void ClipboardPasteboard::schedulePublish() {
    // Writes made within one event share a single publication.
    if (publishPending_) {
        return;
    }
    publishPending_ = true;
    // The queued call runs after the current event; destroying `context_` cancels it.
    QMetaObject::invokeMethod(
        &context_, [this] { publish(); }, Qt::QueuedConnection);
}

void ClipboardPasteboard::publish() {
    publishPending_ = false;
    if (wayland_) {
        // Set before publishing, so an item that is later undelivered is moved to X11 by the
        // constructor's callback.
        served_ = Served::Wayland;
        if (wayland_->publish(item_)) {
            return;
        }
        qCWarning(lcClipboard)
            << "no Wayland compositor took a connection; the item goes through X11";
    }
    // Reached when there is no Wayland path or no compositor took a connection.
    served_ = Served::X11;
    qt_.publish(item_);
}

namespace {
constexpr std::chrono::seconds kCompositorProbeTimeout{5};
} // namespace

ClipboardPath chooseClipboardPath() {
    ClipboardSession session;
    session.forced = forcedClipboardPath(std::getenv("MIRELO_CLIPBOARD"));
    session.wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // XDG_CURRENT_DESKTOP may list several desktops separated by colons, for example
    // "ubuntu:GNOME", and any of them matches without regard to case.
    session.gnome = qEnvironmentVariable("XDG_CURRENT_DESKTOP")
                        .split(QLatin1Char(':'))
                        .contains(QStringLiteral("GNOME"), Qt::CaseInsensitive);
    // Only a Wayland session that is not forced onto X11 is probed, and the probe waits at most
    // five seconds.
    if (session.wayland && session.forced != ClipboardPath::X11) {
        // The choice holds for the program's life, and a busy compositor at login can take more
        // than a second to answer (seen once under load): one that answers costs no wait at all.
        const auto probe = probeCompositor(kCompositorProbeTimeout);
        session.compositorReached = probe.reached;
        session.dataControl = probe.dataControl;
        // A compositor offering gtk_shell1 also counts as GNOME, even when the desktop variable
        // does not say so.
        session.gnome = session.gnome || probe.bridgesX11;
    }
    const auto choice = chooseClipboard(session);
    qCInfo(lcClipboard).noquote() << "clipboard through"
                                  << (choice.path == ClipboardPath::Wayland ? "Wayland data-control"
                                                                            : "X11")
                                  << "because" << QString::fromStdString(choice.reason);
    // This note goes to standard error as well as the log, since the log shows only warnings by
    // default.
    if (choice.waylandUnreachable) {
        std::fprintf(stderr, "%s\n", waylandUnreachableNote(choice).c_str());
    }
    return choice.path;
}

} // namespace mirelo
