// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string_view>

namespace mirelo {

// The texts a user reads that the core makes (the status line, the alerts, the notifications,
// the source of a code) are English: the program's source texts, which tests compare word for
// word. Where a text is shown, the Linux platform and the views translate it with Qt's
// translations, in this one context.
inline constexpr const char* kUserTextContext = "Mirelo";

// Marks a text of the core for the translation tools and is the text itself. lupdate reads it as
// QT_TRANSLATE_NOOP (translations/README.md), so the context is written out at each use; any
// other than kUserTextContext does not compile.
consteval const char* userText(const char* context, const char* text) {
    if (std::string_view(context) != kUserTextContext) {
        throw std::logic_error("texts of the core are translated in kUserTextContext");
    }
    return text;
}

} // namespace mirelo
