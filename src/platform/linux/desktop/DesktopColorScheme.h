// SPDX-License-Identifier: MIT
#pragma once

#include "platform/ColorScheme.h"

#include <QString>

#include <memory>

namespace mirelo {

// The desktop's light or dark preference, read at start and followed as it changes: the
// settings portal's org.freedesktop.appearance color-scheme (asked without blocking, so its
// answer may come a moment after the start), GNOME's color-scheme key where its schema is
// installed, and KDE's kdeglobals file; chooseColorScheme() decides between them. A setting
// that cannot be read counts as no preference; nothing here fails. Once the session bus has
// gone away, the portal's and GNOME's changes are no longer seen (the scheme stays). Main
// thread: the portal's and GSettings' news arrive through GLib's default main context, which
// Qt's loop runs.
class DesktopColorScheme final : public ColorSchemeSource {
public:
    // `kdeglobals` is the file KDE keeps its colours in; by default the user's.
    explicit DesktopColorScheme(const QString& kdeglobals = userKdeglobals());
    ~DesktopColorScheme() override;
    DesktopColorScheme(const DesktopColorScheme&) = delete;
    DesktopColorScheme& operator=(const DesktopColorScheme&) = delete;

    ColorScheme colorScheme() const override;
    void onChange(std::function<void(ColorScheme)> changed) override;

    // $XDG_CONFIG_HOME/kdeglobals.
    static QString userKdeglobals();

private:
    class Readings; // GLib stays out of this header
    std::unique_ptr<Readings> readings_;
};

} // namespace mirelo
