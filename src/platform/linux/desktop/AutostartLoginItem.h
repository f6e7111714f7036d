// SPDX-License-Identifier: MIT
#pragma once

#include "platform/LoginItem.h"

#include <QString>

#include <string_view>

namespace mirelo {

// Starting at login through the desktop's autostart directory:
// $XDG_CONFIG_HOME/autostart/<desktop id>.desktop (~/.config when XDG_CONFIG_HOME is unset), read
// again on every call. Errors are the system's own descriptions ("Permission denied").
class AutostartLoginItem final : public LoginItem {
public:
    // `executable`: the program the entry is for; by default this program's own file.
    explicit AutostartLoginItem(QString executable = {});

    // Enabled while the entry exists, is not switched off (Hidden=true) and starts this program
    // (by its path, or by a name that PATH resolves to it); an entry left by another copy of the
    // program reads as NotRegistered.
    LoginItemStatus status() override;
    // Writes the entry atomically, making the directory when needed: `Exec=<name> --autostart`
    // when the program is the one PATH finds by its name, else its absolute path.
    std::optional<std::string> registerItem() override;
    // Removes the entry; an entry already gone is success.
    std::optional<std::string> unregisterItem() override;

    // An entry that is on and starts this program but without the login launch's option (as
    // older versions wrote it) is written again as registerItem() writes it, so that the next
    // login starts the program quietly. Nothing else is touched; the error as registerItem's.
    std::optional<std::string> upgradeEntry();

    // Where the entry lives now.
    static QString entryPath();

private:
    // status() for an entry whose text is `text` (empty: no entry).
    LoginItemStatus statusOf(std::string_view text) const;
    // The program's file, its links resolved.
    QString executable() const;

    QString executable_;
};

} // namespace mirelo
