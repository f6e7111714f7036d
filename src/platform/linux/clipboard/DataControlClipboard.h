// SPDX-License-Identifier: MIT
#pragma once

#include "platform/linux/clipboard/ClipboardChoice.h"
#include "platform/linux/clipboard/ClipboardSelection.h"
#include "platform/linux/clipboard/WaylandConnection.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace mirelo {

// What the compositor offered when asked at start-up.
struct CompositorProbe {
    bool reached = false; // the compositor listed its globals in time
    std::optional<DataControlProtocol> dataControl;
    bool bridgesX11 = false; // GNOME's compositor (it offers gtk_shell1), which bridges X11
};

// Connects to the compositor WAYLAND_DISPLAY names and asks for its globals, waiting up to
// `timeout` (start-up only).
CompositorProbe probeCompositor(std::chrono::milliseconds timeout);

// One data-control device on a connection: the part that depends on the protocol.
class DataControlSession {
public:
    enum class Selection { None, Offered, Confirmed, Lost };
    virtual ~DataControlSession() = default;
    // Offers `offer` as the clipboard, replacing what this program offered before.
    virtual void setSelection(std::vector<ClipboardEntry> offer) = 0;
    virtual Selection selection() const = 0;
    // The compositor has ended the device (its seat went away): the session is of no more use.
    virtual bool finished() const = 0;
};

// The clipboard through the compositor's data-control protocol (ext_data_control_v1, else
// zwlr_data_control_manager_v1), on a Wayland connection of this program's own without any
// surface: the compositor takes it whatever window has focus. The item is served from the main
// loop and never waits for a reader. The compositor confirms the item by showing it as the
// selection; when another program takes the clipboard, the item is dropped and never offered
// again. A connection that broke is dropped; the next item connects anew. Main thread only.
class DataControlClipboard final : public ClipboardSelection {
public:
    // `undelivered` runs when an item that publish() took could not reach the clipboard (the
    // connection broke, the compositor offers no data-control, or it did not answer within two
    // seconds, before the item was shown).
    explicit DataControlClipboard(std::function<void()> undelivered);
    ~DataControlClipboard() override;
    DataControlClipboard(const DataControlClipboard&) = delete;
    DataControlClipboard& operator=(const DataControlClipboard&) = delete;

    // False when no compositor takes a connection now.
    bool publish(const ClipboardItem& item) override;
    // Whether the compositor shows the last item as the clipboard, and no other program has
    // taken the clipboard since.
    bool ownsClipboard() const;
    // Whether the last item is still ours: on its way to the compositor, offered or shown, and
    // not taken by another program since (nor lost with the connection).
    bool holdsItem() const;

private:
    void serve();
    void startSession();
    void retire(const char* why);

    std::function<void()> undelivered_;
    std::unique_ptr<WaylandConnection> connection_;
    std::unique_ptr<DataControlSession> session_;        // made on connection_, goes before it
    std::optional<std::vector<ClipboardEntry>> pending_; // waits for the globals
    unsigned pendingGeneration_ = 0; // which item the wait for the globals is about
    // A connection given up from inside its own dispatch, dropped after the current event.
    std::vector<std::pair<std::unique_ptr<WaylandConnection>, std::unique_ptr<DataControlSession>>>
        retired_;
    QObject context_; // receives the deferred work; dropped with this object
};

} // namespace mirelo
