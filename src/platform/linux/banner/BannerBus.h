// SPDX-License-Identifier: MIT
#pragma once

#include <gio/gio.h>

#include <optional>
#include <string>

namespace mirelo::banner {

inline constexpr const char* kNotificationsName = "org.freedesktop.Notifications";

// What the bus says about the owner of a name.
struct OwnerLookup {
    bool answered = false;  // false: no answer (timeout, no bus); nothing is known
    std::optional<int> pid; // the owner's process; absent when the name has no owner
};

// Asks the bus (not the owner, so a hung owner does not hold it up) for the process that owns
// `name` (a well-known or a unique name), waiting at most `timeoutMs`.
OwnerLookup lookUpOwnerPid(GDBusConnection* connection, const char* name, int timeoutMs);

// The unique name that owns `name` now, as the bus tells within `timeoutMs`; nothing when none
// does or the bus did not answer.
std::optional<std::string> lookUpNameOwner(GDBusConnection* connection, const char* name,
                                           int timeoutMs);

} // namespace mirelo::banner
