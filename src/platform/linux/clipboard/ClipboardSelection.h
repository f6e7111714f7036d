// SPDX-License-Identifier: MIT
#pragma once

#include "platform/linux/clipboard/ClipboardItem.h"

namespace mirelo {

// One way to the desktop's clipboard (the CLIPBOARD selection). Main thread only.
class ClipboardSelection {
public:
    virtual ~ClipboardSelection() = default;
    // Makes `item` the clipboard's content, served by this program until another program takes
    // the clipboard. False when this way cannot take it now (the caller tries another).
    virtual bool publish(const ClipboardItem& item) = 0;
};

} // namespace mirelo
