// SPDX-License-Identifier: MIT
#include "platform/linux/desktop/MessageBoxAlerts.h"

#include "platform/UserText.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <vector>

namespace mirelo {
namespace {

// A text of the core (English) in the user's language; the error texts of the system that an
// alert may carry are found in no translation and stay as they are.
QString translated(const std::string& text) {
    return QCoreApplication::translate(kUserTextContext, text.c_str());
}

QMessageBox::Icon iconFor(AlertStyle style) {
    switch (style) {
    case AlertStyle::Informational:
        return QMessageBox::Information;
    case AlertStyle::Critical:
        return QMessageBox::Critical;
    case AlertStyle::Warning:
        break;
    }
    return QMessageBox::Warning;
}

} // namespace

void MessageBoxAlerts::activateIgnoringOtherApps() {
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->isVisible()) {
            window->raise();
            window->activateWindow();
        }
    }
}

int MessageBoxAlerts::runModal(const Alert& alert) {
    QMessageBox box;
    // Without a parent, exec() makes it application-modal. (setWindowModality would reset the
    // flags.)
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.setIcon(iconFor(alert.style));
    box.setText(translated(alert.messageText));
    box.setInformativeText(translated(alert.informativeText));
    box.setTextFormat(Qt::PlainText);

    std::vector<QAbstractButton*> buttons;
    for (const auto& title : alert.buttons) {
        const auto role = buttons.empty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole;
        buttons.push_back(box.addButton(translated(title), role));
    }
    if (!buttons.empty()) {
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons.front()));
        box.setEscapeButton(buttons.back());
    }
    box.show();
    box.raise();
    box.activateWindow();
    box.exec();

    for (size_t i = 0; i < buttons.size(); ++i) {
        if (box.clickedButton() == buttons[i]) {
            return kAlertFirstButtonReturn + static_cast<int>(i);
        }
    }
    return 0;
}

} // namespace mirelo
