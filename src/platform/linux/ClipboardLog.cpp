// SPDX-License-Identifier: MIT
#include "platform/linux/ClipboardLog.h"

// By default only warnings and more severe messages of this category are logged.
Q_LOGGING_CATEGORY(lcClipboard, "mirelo.clipboard", QtWarningMsg)
