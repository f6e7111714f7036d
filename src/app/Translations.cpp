// SPDX-License-Identifier: MIT
#include "app/Translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace mirelo {
namespace {

// Built from translations/*.ts and compiled into the program.
const QString kDirectory = QStringLiteral(":/mirelo/translations");
const QString kName = QStringLiteral("mirelo"); // mirelo_de.qm, mirelo_pt_BR.qm

} // namespace

// Languages are tried in the user's order; reaching English or C ends the search with no
// translation, so "en" before "de" gives English.
QString installTranslations(QObject& owner, const QLocale& locale) {
    for (const QString& language : locale.uiLanguages()) {
        const QLocale wanted(language);
        if (wanted.language() == QLocale::English || wanted.language() == QLocale::C) {
            return {};
        }
        // A translator that fails to load is deleted at once, so only installed ones stay children
        // of `owner`.
        auto* translator = new QTranslator(&owner);
        if (!translator->load(wanted, kName, QStringLiteral("_"), kDirectory)) {
            delete translator;
            continue;
        }
        QCoreApplication::installTranslator(translator);
        auto* qt = new QTranslator(&owner);
        // Qt's own texts are loaded only once the program's translation has loaded; a missing
        // qtbase file is dropped without error.
        if (qt->load(wanted, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(qt);
        } else {
            delete qt;
        }
        // ".../mirelo_pt_BR.qm" gives base name "mirelo_pt_BR"; skipping "mirelo" and its
        // underscore (7 characters) leaves "pt_BR".
        return QFileInfo(translator->filePath()).completeBaseName().mid(kName.size() + 1);
    }
    return {};
}

} // namespace mirelo
