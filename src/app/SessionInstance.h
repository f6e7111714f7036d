// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace mirelo {

// One Mirelo per session. The first to start owns the name io.mirelo.Mirelo on the session bus
// and answers org.freedesktop.Application.Activate at /io/mirelo/Mirelo, the way desktops
// activate an application by its desktop id; one started later finds the name taken, asks the
// owner to activate and ends. The bus decides between two started at the same moment.
//
// Its own GDBus connection, made before the GUI exists: a second launch hands over without
// opening the display. Activations arrive on the main thread through GLib's default main context,
// which Qt's event loop runs.
class SessionInstance final {
public:
    enum class Role {
        First,      // this process owns the name; `instance` holds it
        HandedOver, // another Mirelo owns it and was asked to activate: end now
        NoBus,      // no session bus: run alone, unnoticed by later launches
        NoAnswer,   // another Mirelo owns it but did not answer; `error` says why
    };
    struct Claim {
        Role role = Role::NoBus;
        std::unique_ptr<SessionInstance> instance;
        std::string error; // for NoBus and NoAnswer, a text for the user
    };

    // Claims the name or hands over to its owner: asks it to activate, or with `activateOwner`
    // false (a launch at login, which opens nothing) only checks that it answers. Blocks: a few
    // milliseconds normally, at most about 5 s when the owner is itself still starting.
    static Claim claim(bool activateOwner = true);

    ~SessionInstance();
    SessionInstance(const SessionInstance&) = delete;
    SessionInstance& operator=(const SessionInstance&) = delete;

    // What an activation does, on the main thread. Until it is set, activations are answered
    // and do nothing.
    void onActivate(std::function<void()> activate);

    struct Bus; // the connection, the exported object and the activation

private:
    explicit SessionInstance(std::unique_ptr<Bus> bus);

    std::unique_ptr<Bus> bus_;
};

} // namespace mirelo
