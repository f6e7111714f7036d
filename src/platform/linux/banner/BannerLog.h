// SPDX-License-Identifier: MIT
#pragma once

#include <QLoggingCategory>

namespace mirelo::banner {

// mirelo.banner: which banner source was chosen and why, reconnections, the notification
// server changing hands. Never a banner's text. Warnings only unless switched on
// (QT_LOGGING_RULES="mirelo.banner=true").
Q_DECLARE_LOGGING_CATEGORY(lcBanner)

} // namespace mirelo::banner
