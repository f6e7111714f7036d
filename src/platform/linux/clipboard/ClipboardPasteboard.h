// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Pasteboard.h"
#include "platform/linux/clipboard/ClipboardChoice.h"
#include "platform/linux/clipboard/ClipboardItem.h"
#include "platform/linux/clipboard/QtClipboardSelection.h"

#include <QObject>

#include <cstdint>
#include <memory>

namespace mirelo {

class DataControlClipboard;

// The pasteboard on the desktop's CLIPBOARD selection. The program serves the clipboard's content
// itself for as long as it runs: through QClipboard (X11, also through XWayland), or, on a
// Wayland desktop whose compositor offers data-control, through a Wayland connection of its own,
// which the compositor honours whatever window has focus. When the Wayland way fails, the item
// goes through QClipboard instead, and the next item tries Wayland again.
//
// The writes of one item (a clear and the strings that follow it) are published together, once,
// after the current event: clipboard managers react to every change of the clipboard's owner, and
// an item published type by type would show them the text before the markers that ask them not
// to keep it. Until then the clipboard still holds what it held before.
class ClipboardPasteboard final : public Pasteboard {
public:
    explicit ClipboardPasteboard(ClipboardPath path = ClipboardPath::X11);
    ~ClipboardPasteboard() override;
    ClipboardPasteboard(const ClipboardPasteboard&) = delete;
    ClipboardPasteboard& operator=(const ClipboardPasteboard&) = delete;

    void clearContents() override;
    void setString(std::string_view value, std::string_view type) override;
    // Rises with every clear, and once when another program has taken the item last published:
    // on X11 the selection's owner changed (QClipboard no longer owns it); on Wayland the
    // compositor cancelled our source, or no longer has our item.
    std::uint64_t changeCount() const override;

    // Whether the compositor shows the last item as the clipboard and no other program has taken
    // it since; known on the Wayland path only (false on X11).
    bool ownsClipboard() const;

private:
    // Which way the last item went, if it was published.
    enum class Served { Nothing, Pending, X11, Wayland };

    void schedulePublish();
    void publish();
    // Another program has taken the item last published.
    bool taken() const;

    ClipboardItem item_; // the item since the last clear
    Served served_ = Served::Nothing;
    std::uint64_t changeCount_ = 0; // our clears, and the items taken before them
    QtClipboardSelection qt_;
    std::unique_ptr<DataControlClipboard> wayland_; // on the Wayland path only
    bool publishPending_ = false;
    QObject context_; // receives the deferred publication; dropped with the pasteboard
};

// The path of this session, chosen once at start-up: MIRELO_CLIPBOARD when it names one, else
// data-control where the compositor offers it (asked over a connection, waiting at most a
// second), else X11. Says on standard error when no path reaches the desktop's Wayland programs.
ClipboardPath chooseClipboardPath();

} // namespace mirelo
