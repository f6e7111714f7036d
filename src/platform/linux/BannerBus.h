#pragma once

#include <gio/gio.h>

#include <optional>
#include <string>

namespace mirelo::banner {

inline constexpr const char* kNotificationsName = "org.freedesktop.Notifications";

// A new connection to the session bus, of its own: a shared one would end the process when the
// bus goes away. Null on failure, with `error` set. Blocks while it connects.
GDBusConnection* openSessionConnection(std::string& error);

// Closes and releases `connection` (null is fine) and sets it to null.
void closeConnection(GDBusConnection*& connection);

// What the bus says about the owner of a name.
struct OwnerLookup {
    bool answered = false;  // false: no answer (timeout, no bus); nothing is known
    std::optional<int> pid; // the owner's process; absent when the name has no owner
};

// Asks the bus (not the owner, so a hung owner does not hold it up) for the process that owns
// `name`, waiting at most `timeoutMs`.
OwnerLookup lookUpOwnerPid(GDBusConnection* connection, const char* name, int timeoutMs);

} // namespace mirelo::banner
