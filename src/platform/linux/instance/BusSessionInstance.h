// SPDX-License-Identifier: MIT
#pragma once

#include "platform/SessionInstance.h"

#include <functional>
#include <memory>
#include <string>

namespace mirelo {

// The session's place for a running Mirelo: a name on the session bus, the desktop id
// (kDesktopId), with org.freedesktop.Application's Activate and ActivateAction answered at the
// object path made from it, the way desktops activate an application and its desktop entry's
// actions by its desktop id. The first to start owns the name; one started later finds it taken,
// asks the owner to activate (or to run an action) and ends. The bus decides between two started
// at the same moment.
//
// Its own GDBus connection, made before the GUI exists: a second launch hands over without
// opening the display. When the bus goes away (it was restarted), the name is asked for again
// as soon as the bus is back, without blocking; a process that got it first meanwhile keeps it,
// and this one is superseded. Main thread only: the connection's signals, the activations and
// the retries arrive through GLib's default main context, which Qt's event loop runs.
class BusSessionInstance final : public SessionInstance {
public:
    // What a launch that finds the name taken asks of its owner.
    enum class Handover {
        Check,       // only that it answers (a launch at login, which opens nothing)
        Activate,    // Activate: open the popover
        Preferences, // ActivateAction("preferences"): open the Preferences window
    };

    // Claims the name or hands over to its owner as `handover` says. Blocks: a few milliseconds
    // normally, at most about 5 s when the owner is itself still starting.
    static SessionClaim claim(Handover handover = Handover::Activate);

    ~BusSessionInstance() override;
    BusSessionInstance(const BusSessionInstance&) = delete;
    BusSessionInstance& operator=(const BusSessionInstance&) = delete;

    void onActivate(std::function<void()> activate) override;
    void onActivateAction(std::function<void(const std::string& action)> activate) override;
    void onSuperseded(std::function<void()> superseded) override;

    struct Bus; // the connection, the exported object, the name, and getting them back

private:
    explicit BusSessionInstance(std::unique_ptr<Bus> bus);

    std::unique_ptr<Bus> bus_;
};

} // namespace mirelo
