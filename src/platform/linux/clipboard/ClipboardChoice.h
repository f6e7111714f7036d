// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirelo {

// The Wayland protocols that let a program without a window set the clipboard.
enum class DataControlProtocol { Ext, Wlr };

// The global's interface name of `protocol`'s manager.
std::string_view managerInterface(DataControlProtocol protocol);

// The data-control protocol to use among a compositor's globals (interface names): the standard
// one where both are offered; nothing where neither is.
std::optional<DataControlProtocol> preferredDataControl(const std::vector<std::string>& globals);

// How the pasteboard reaches the desktop's clipboard.
enum class ClipboardPath { X11, Wayland };

// The path MIRELO_CLIPBOARD names ("x11" or "wayland"), or nothing for automatic choice (also for
// any other value).
std::optional<ClipboardPath> forcedClipboardPath(const char* environmentValue);

// What the choice is made from, read once at start-up.
struct ClipboardSession {
    std::optional<ClipboardPath> forced; // MIRELO_CLIPBOARD
    bool wayland = false;                // WAYLAND_DISPLAY is set
    bool gnome = false;             // XDG_CURRENT_DESKTOP names GNOME, or the compositor is GNOME's
    bool compositorReached = false; // our own Wayland connection got the globals
    std::optional<DataControlProtocol> dataControl; // what the compositor offers
};

struct ClipboardChoice {
    ClipboardPath path = ClipboardPath::X11;
    std::string reason; // for the log: why this path
    // No path reaches the desktop's Wayland programs: Mirelo says so once on standard error.
    bool waylandUnreachable = false;
};

// Data-control where the compositor offers it; X11 elsewhere, which reaches Wayland programs only
// where the compositor bridges the X11 clipboard at once (GNOME's does).
ClipboardChoice chooseClipboard(const ClipboardSession& session);

// What Mirelo says on standard error when no path reaches Wayland programs.
std::string waylandUnreachableNote(const ClipboardChoice& choice);

} // namespace mirelo
