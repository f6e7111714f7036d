// SPDX-License-Identifier: MIT
#include "platform/linux/windows/X11WindowFacts.h"

#include "platform/linux/desktop/SettingsApplication.h"

namespace mirelo {
namespace {

constexpr int64_t kDockLayer = 20;
constexpr int64_t kAboveLayer = 3;
constexpr int64_t kBelowLayer = -1;

std::optional<std::string> ownerFor(const X11WindowFacts& facts) {
    // The settings check runs on both names before either is used as an owner, so a settings
    // window is recognised by its instance name even when its class name is something else.
    for (const auto* name : {&facts.className, &facts.instanceName}) {
        if (*name && isSettingsWindowClass(**name)) {
            return std::string(kSettingsWindowOwnerNames[0]);
        }
    }
    // Empty names count as absent; the class name wins over the instance name, and a window with
    // neither has no owner.
    if (facts.className && !facts.className->empty()) {
        return facts.className;
    }
    if (facts.instanceName && !facts.instanceName->empty()) {
        return facts.instanceName;
    }
    return std::nullopt;
}

} // namespace

std::optional<WindowRecord> windowRecordFor(const X11WindowFacts& facts,
                                            const ScreenLayout& screens) {
    // Windows that are unmapped, hidden or of the desktop type give no record at all.
    if (!facts.viewable || facts.hidden || facts.type == X11WindowFacts::Type::Desktop) {
        return std::nullopt;
    }
    WindowRecord record;
    record.ownerName = ownerFor(facts);
    // Dock takes precedence over above, and above over below, so a dock also marked below still
    // gets 20.
    record.layer = facts.type == X11WindowFacts::Type::Dock ? kDockLayer
                   : facts.above                            ? kAboveLayer
                   : facts.below                            ? kBelowLayer
                                                            : 0;
    // Without a client area the bounds are left as the record's default.
    if (facts.clientArea) {
        const Rect& client = *facts.clientArea;
        // The client area is grown by the frame extents before conversion; for example client
        // {100, 80, 800, 600} with left 2, right 2, top 30 and bottom 2 becomes {98, 50, 804,
        // 632}.
        record.bounds =
            screens.toTopLeftGlobal({client.x - facts.frameLeft, client.y - facts.frameTop,
                                     client.width + facts.frameLeft + facts.frameRight,
                                     client.height + facts.frameTop + facts.frameBottom});
    }
    return record;
}

} // namespace mirelo
