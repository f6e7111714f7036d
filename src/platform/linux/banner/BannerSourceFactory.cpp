// SPDX-License-Identifier: MIT
#include "platform/linux/banner/BannerSourceFactory.h"

#include "platform/linux/banner/AtspiSource.h"
#include "platform/linux/banner/BannerLog.h"
#include "platform/linux/banner/BusMonitorSource.h"

#include <cstdlib>

namespace mirelo {

std::optional<BannerSourceKind> forcedBannerSource(const char* environmentValue) {
    const std::string_view value = environmentValue != nullptr ? environmentValue : "";
    if (value == "monitor") {
        return BannerSourceKind::Monitor;
    }
    if (value == "atspi") {
        return BannerSourceKind::Atspi;
    }
    return std::nullopt;
}

std::unique_ptr<Accessibility> makeBannerSource() {
    const auto forced = forcedBannerSource(std::getenv("MIRELO_BANNER_SOURCE"));
    if (forced == BannerSourceKind::Atspi) {
        qCInfo(banner::lcBanner) << "banner source: AT-SPI (MIRELO_BANNER_SOURCE)";
        return std::make_unique<AtspiSource>();
    }
    auto monitor = std::make_unique<BusMonitorSource>();
    if (forced == BannerSourceKind::Monitor) {
        qCInfo(banner::lcBanner) << "banner source: the session-bus monitor (MIRELO_BANNER_SOURCE)";
        return monitor;
    }
    if (monitor->connected()) {
        qCInfo(banner::lcBanner) << "banner source: the session-bus monitor";
        return monitor;
    }
    qCWarning(banner::lcBanner) << "the session bus refused a monitor ("
                                << monitor->lastError().c_str() << "); reading banners over AT-SPI";
    return std::make_unique<AtspiSource>();
}

bool dropBannerMonitor(Accessibility& source) {
    auto* monitor = dynamic_cast<BusMonitorSource*>(&source);
    if (monitor == nullptr) {
        return false;
    }
    monitor->dropMonitor();
    return true;
}

} // namespace mirelo
