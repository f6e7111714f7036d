// SPDX-License-Identifier: MIT
#include "platform/linux/clipboard/ClipboardLog.h"

// Warnings and above print by default; debug and info need a logging rule.
Q_LOGGING_CATEGORY(lcClipboard, "mirelo.clipboard", QtWarningMsg)
