// SPDX-License-Identifier: MIT
#include "platform/linux/clipboard/ClipboardChoice.h"

#include <algorithm>

namespace mirelo {

std::string_view managerInterface(DataControlProtocol protocol) {
    switch (protocol) {
    case DataControlProtocol::Ext:
        return "ext_data_control_manager_v1";
    case DataControlProtocol::Wlr:
        return "zwlr_data_control_manager_v1";
    }
    return {};
}

std::optional<DataControlProtocol> preferredDataControl(const std::vector<std::string>& globals) {
    for (const auto protocol : {DataControlProtocol::Ext, DataControlProtocol::Wlr}) {
        if (std::find(globals.begin(), globals.end(), managerInterface(protocol)) !=
            globals.end()) {
            return protocol;
        }
    }
    return std::nullopt;
}

std::optional<ClipboardPath> forcedClipboardPath(const char* environmentValue) {
    const std::string_view value = environmentValue != nullptr ? environmentValue : "";
    if (value == "x11") {
        return ClipboardPath::X11;
    }
    if (value == "wayland") {
        return ClipboardPath::Wayland;
    }
    return std::nullopt;
}

ClipboardChoice chooseClipboard(const ClipboardSession& session) {
    // Only GNOME's compositor hands an unfocused X11 owner's clipboard to Wayland programs.
    const bool x11ReachesWayland = !session.wayland || session.gnome;
    if (session.forced == ClipboardPath::X11) {
        return {ClipboardPath::X11, "MIRELO_CLIPBOARD=x11", !x11ReachesWayland};
    }
    if (session.forced == ClipboardPath::Wayland) {
        return {ClipboardPath::Wayland, "MIRELO_CLIPBOARD=wayland", false};
    }
    if (!session.wayland) {
        return {ClipboardPath::X11, "not a Wayland session", false};
    }
    if (session.dataControl) {
        return {ClipboardPath::Wayland,
                "the compositor offers " + std::string(managerInterface(*session.dataControl)),
                false};
    }
    return {ClipboardPath::X11,
            session.compositorReached ? "the compositor offers no data-control protocol"
                                      : "the Wayland compositor did not answer",
            !x11ReachesWayland};
}

std::string waylandUnreachableNote(const ClipboardChoice& choice) {
    return "Mirelo: codes copied to the clipboard reach this desktop's Wayland programs only while "
           "an X11 window has focus (" +
           choice.reason + ")";
}

} // namespace mirelo
