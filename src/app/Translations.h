// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>

class QObject;

namespace mirelo {

// Installs the program's translation for the first of the user's languages (in the order of
// `locale`'s uiLanguages, as LANGUAGE and LANG give them) that has one, and Qt's own texts
// (standard buttons, a field's context menu) in the same language where Qt's translations are
// installed. English, the language of the source texts, needs none: a user who puts it before
// a translated language gets the program in English. The translators are children of `owner`.
// Returns the language chosen (as the translation file names it, "de", "pt_BR"), or an empty
// string for English.
QString installTranslations(QObject& owner, const QLocale& locale = QLocale::system());

} // namespace mirelo
