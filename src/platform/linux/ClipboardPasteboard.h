#pragma once

#include "platform/Pasteboard.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <utility>
#include <vector>

namespace mirelo {

// The pasteboard on the desktop's CLIPBOARD selection, through QClipboard. The program serves the
// clipboard's content itself for as long as it runs.
//
// The writes of one item (a clear and the strings that follow it) are published together, once,
// after the current event: clipboard managers react to every change of the clipboard's owner, and
// an item published type by type would show them the text before the markers that ask them not
// to keep it. Until then the clipboard still holds what it held before.
//
// The concealed marker also brings `x-kde-passwordManagerHint` = `secret`, the marker the
// clipboard managers of Linux desktops look for.
class ClipboardPasteboard final : public Pasteboard {
public:
    ClipboardPasteboard();
    ~ClipboardPasteboard() override;
    ClipboardPasteboard(const ClipboardPasteboard&) = delete;
    ClipboardPasteboard& operator=(const ClipboardPasteboard&) = delete;

    void clearContents() override;
    void setString(std::string_view value, std::string_view type) override;

private:
    void schedulePublish();
    void publish();

    std::vector<std::pair<QString, QByteArray>> item_; // the item since the last clear, in order
    bool publishPending_ = false;
    QObject context_; // receives the deferred publication; dropped with the pasteboard
};

} // namespace mirelo
