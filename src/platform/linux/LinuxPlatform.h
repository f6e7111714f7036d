// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Platform.h"
#include "platform/linux/QtMainLoop.h"
#include "platform/linux/clipboard/ClipboardPasteboard.h"
#include "platform/linux/desktop/AutostartLoginItem.h"
#include "platform/linux/desktop/DesktopWorkspace.h"
#include "platform/linux/desktop/LinuxUpdaterController.h"
#include "platform/linux/desktop/MessageBoxAlerts.h"
#include "platform/linux/desktop/SettingsPreferences.h"
#include "platform/linux/notify/DBusUserNotifications.h"
#include "platform/linux/windows/X11WindowList.h"

namespace mirelo {

// Every service of a Linux desktop, made once by main after the QApplication, on the main
// thread, and kept until the program ends.
class LinuxPlatform final {
public:
    // The banner source and the floating panels come from their own parts of the program; both
    // must outlive this object.
    LinuxPlatform(Accessibility& accessibility, FloatingPanelFactory& panels);
    LinuxPlatform(const LinuxPlatform&) = delete;
    LinuxPlatform& operator=(const LinuxPlatform&) = delete;

    // The services, to hand to the program; valid while this object lives.
    Platform platform();
    UpdaterController& updater() { return updater_; }
    AutostartLoginItem& loginItem() { return loginItem_; }

private:
    Accessibility& accessibility_;
    FloatingPanelFactory& panels_;
    QtMainLoop mainLoop_;
    ClipboardPasteboard pasteboard_;
    DBusUserNotifications notifications_;
    AutostartLoginItem loginItem_;
    SettingsPreferences preferences_;
    MessageBoxAlerts alerts_;
    DesktopWorkspace workspace_;
    X11WindowList windowList_;
    LinuxUpdaterController updater_;
};

} // namespace mirelo
