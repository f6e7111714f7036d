// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace mirelo {

// One Mirelo per session: this process's hold on the session's one place for a running Mirelo
// (on Linux, a name on the session bus). Made by the composition root before anything else
// starts; callbacks run on the main thread.
class SessionInstance {
public:
    virtual ~SessionInstance() = default;

    // What an activation (a later launch, the desktop starting the program again) does. Until it
    // is set, activations are answered and do nothing.
    virtual void onActivate(std::function<void()> activate) = 0;

    // What an activation of one of the program's named actions does (the desktop entry's
    // actions, a later launch with an option that names one), with the action's name. Unknown
    // names are refused before this runs. Until it is set, such activations do nothing.
    virtual void onActivateAction(std::function<void(const std::string& action)> activate) = 0;

    // What to do when another Mirelo has taken the session over: the hold was lost (the bus went
    // away) and, when it could be asked for again, another process had it. Runs at most once;
    // afterwards this instance answers nothing. The one that holds the place is the one that
    // stays: the caller is expected to stop.
    virtual void onSuperseded(std::function<void()> superseded) = 0;
};

// The outcome of asking for the session's place at start-up.
struct SessionClaim {
    enum class Role {
        First,      // this process holds the place; `instance` keeps it
        HandedOver, // another Mirelo holds it and was asked to activate: end now
        NoBus,      // nowhere to ask: run alone, unnoticed by later launches
        NoAnswer,   // another Mirelo holds it but did not answer; `error` says why
    };
    Role role = Role::NoBus;
    std::unique_ptr<SessionInstance> instance;
    std::string error; // for NoBus and NoAnswer, a text for the user
};

} // namespace mirelo
