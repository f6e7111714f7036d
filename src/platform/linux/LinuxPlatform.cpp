// SPDX-License-Identifier: MIT
#include "platform/linux/LinuxPlatform.h"

namespace mirelo {

// The two references are bound here, and pasteboard_ and windowList_ get arguments; the other
// members are default-constructed in declaration order.
LinuxPlatform::LinuxPlatform(Accessibility& accessibility, FloatingPanelFactory& panels)
    : accessibility_(accessibility), panels_(panels), pasteboard_(chooseClipboardPath()),
      windowList_(X11WindowList::qtConnection()) {}

// updater_ is left out of the Platform value and is reached only through updater().
Platform LinuxPlatform::platform() {
    return Platform{mainLoop_,    accessibility_, pasteboard_, notifications_, loginItem_,
                    preferences_, alerts_,        workspace_,  windowList_,    panels_};
}

} // namespace mirelo
