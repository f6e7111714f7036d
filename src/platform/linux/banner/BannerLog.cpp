// SPDX-License-Identifier: MIT
#include "platform/linux/banner/BannerLog.h"

namespace mirelo::banner {

Q_LOGGING_CATEGORY(lcBanner, "mirelo.banner", QtWarningMsg)

} // namespace mirelo::banner
