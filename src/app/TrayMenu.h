// SPDX-License-Identifier: MIT
#pragma once

#include <QMenu>

namespace mirelo {

// The tray icon's context menu, the same in Qt's tray and for a StatusNotifierItem host:
// "Preferences…" and "Quit Mirelo". What they do is the owner's to connect.
class TrayMenu final : public QMenu {
public:
    explicit TrayMenu(QWidget* parent = nullptr);

    QAction* preferencesAction() const { return preferences_; }
    QAction* quitAction() const { return quit_; }

private:
    QAction* preferences_;
    QAction* quit_;
};

} // namespace mirelo
