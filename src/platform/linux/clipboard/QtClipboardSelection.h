// SPDX-License-Identifier: MIT
#pragma once

#include "platform/linux/clipboard/ClipboardSelection.h"

namespace mirelo {

// The clipboard through QClipboard: on X11 (also through XWayland) Qt serves it to the X
// server's clients for as long as the program runs.
class QtClipboardSelection final : public ClipboardSelection {
public:
    bool publish(const ClipboardItem& item) override;
};

} // namespace mirelo
