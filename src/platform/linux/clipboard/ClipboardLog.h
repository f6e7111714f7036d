// SPDX-License-Identifier: MIT
#pragma once

#include <QLoggingCategory>

// Which clipboard path was chosen and why, and why a fallback happened; never a clipboard's
// content. Off by default but for warnings (QT_LOGGING_RULES="mirelo.clipboard=true").
Q_DECLARE_LOGGING_CATEGORY(lcClipboard)
