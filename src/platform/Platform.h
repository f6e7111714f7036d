// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Accessibility.h"
#include "platform/Alerts.h"
#include "platform/FloatingPanel.h"
#include "platform/LoginItem.h"
#include "platform/MainLoop.h"
#include "platform/Pasteboard.h"
#include "platform/Preferences.h"
#include "platform/UserNotifications.h"
#include "platform/WindowList.h"
#include "platform/Workspace.h"

namespace mirelo {

// The services the program runs on, made once by main (or a test) and handed down. They must
// outlive everything they are handed to.
struct Platform {
    MainLoop& mainLoop;
    Accessibility& accessibility;
    Pasteboard& pasteboard;
    UserNotifications& notifications;
    LoginItem& loginItem;
    Preferences& preferences;
    Alerts& alerts;
    Workspace& workspace;
    WindowList& windowList;
    FloatingPanelFactory& panels;
};

} // namespace mirelo
