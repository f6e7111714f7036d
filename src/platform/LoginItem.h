// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace mirelo {

// An autostart entry is there and points at this program (Enabled) or not (NotRegistered);
// RequiresApproval and NotFound have no Linux counterpart and come only from the simulated
// platform (docs/design.md, "The platform layer").
enum class LoginItemStatus { NotRegistered = 0, Enabled = 1, RequiresApproval = 2, NotFound = 3 };

// Starting the program when the user logs in. Only `Enabled` counts as on.
class LoginItem {
public:
    virtual ~LoginItem() = default;
    virtual LoginItemStatus status() = 0;
    // Registers the program; nothing on success, else a description a user can read.
    virtual std::optional<std::string> registerItem() = 0;
    // Unregisters the program; nothing on success, else a description a user can read.
    virtual std::optional<std::string> unregisterItem() = 0;
};

} // namespace mirelo
