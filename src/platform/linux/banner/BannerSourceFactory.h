// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Accessibility.h"

#include <memory>
#include <optional>
#include <string_view>

namespace mirelo {

enum class BannerSourceKind { Monitor, Atspi };

// The source MIRELO_BANNER_SOURCE names ("monitor" or "atspi"), or nothing for automatic choice
// (also for any other value).
std::optional<BannerSourceKind> forcedBannerSource(const char* environmentValue);

// The accessibility service of a Linux desktop: the session-bus monitor, or AT-SPI when the bus
// refuses a monitor; MIRELO_BANNER_SOURCE=monitor|atspi forces one. Call on the main thread
// once its main context is the thread-default one (Qt's event loop runs it); blocks briefly
// while it connects.
std::unique_ptr<Accessibility> makeBannerSource();

// Drops the session-bus monitor of `source` the way the bus does (for the end-to-end tests);
// false when `source` is not the monitor.
bool dropBannerMonitor(Accessibility& source);

} // namespace mirelo
