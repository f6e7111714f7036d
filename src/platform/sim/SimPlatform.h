// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Platform.h"
#include "platform/sim/SimAccessibility.h"
#include "platform/sim/SimAlerts.h"
#include "platform/sim/SimFloatingPanel.h"
#include "platform/sim/SimLoginItem.h"
#include "platform/sim/SimMainLoop.h"
#include "platform/sim/SimPasteboard.h"
#include "platform/sim/SimPreferences.h"
#include "platform/sim/SimUpdaterController.h"
#include "platform/sim/SimUserNotifications.h"
#include "platform/sim/SimWindowList.h"
#include "platform/sim/SimWorkspace.h"

namespace mirelo {

// Every simulated service, made together and owned here; tests script and inspect the members
// directly and hand platform() to the code under test.
class SimPlatform {
public:
    SimPlatform() = default;
    explicit SimPlatform(TimePoint start) : mainLoop(start) {}
    SimPlatform(const SimPlatform&) = delete;
    SimPlatform& operator=(const SimPlatform&) = delete;

    Platform platform() {
        return Platform{mainLoop,    accessibility, pasteboard, notifications, loginItem,
                        preferences, alerts,        workspace,  windowList,    panels};
    }

    SimMainLoop mainLoop; // first: the notification centre posts onto it
    SimAccessibility accessibility;
    SimPasteboard pasteboard;
    SimUserNotifications notifications{mainLoop};
    SimLoginItem loginItem;
    SimPreferences preferences;
    SimAlerts alerts;
    SimWorkspace workspace;
    SimWindowList windowList;
    SimFloatingPanelFactory panels;
    SimUpdaterController updater;
};

} // namespace mirelo
