// SPDX-License-Identifier: MIT
#include "app/TrayMenu.h"

#include <QCoreApplication>

namespace mirelo {

// Object names let tests find the menu and its actions; the menu roles let a platform that moves
// Preferences and Quit into its own menus place these two.
TrayMenu::TrayMenu(QWidget* parent) : QMenu(parent) {
    setObjectName(QStringLiteral("trayMenu"));
    preferences_ = addAction(QCoreApplication::translate("TrayMenu", "Preferences…"));
    preferences_->setObjectName(QStringLiteral("preferencesAction"));
    preferences_->setMenuRole(QAction::PreferencesRole);
    quit_ = addAction(QCoreApplication::translate("TrayMenu", "Quit Mirelo"));
    quit_->setObjectName(QStringLiteral("quitAction"));
    quit_->setMenuRole(QAction::QuitRole);
}

} // namespace mirelo
