#pragma once

#include "platform/LoginItem.h"

#include <QString>

namespace mirelo {

// Starting at login through the desktop's autostart directory:
// $XDG_CONFIG_HOME/autostart/<desktop id>.desktop (~/.config when XDG_CONFIG_HOME is unset), read
// again on every call. Errors are the system's own descriptions ("Permission denied").
class AutostartLoginItem final : public LoginItem {
public:
    // `executable`: what the entry starts; by default this program's own file.
    explicit AutostartLoginItem(QString executable = {});

    // Enabled while the entry exists and is not switched off (Hidden=true); else NotRegistered.
    LoginItemStatus status() override;
    // Writes the entry atomically, making the directory when needed.
    std::optional<std::string> registerItem() override;
    // Removes the entry; an entry already gone is success.
    std::optional<std::string> unregisterItem() override;

    // Where the entry lives now.
    static QString entryPath();

private:
    QString executable_;
};

} // namespace mirelo
