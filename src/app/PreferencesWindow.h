// SPDX-License-Identifier: MIT
#pragma once

#include "state/AppState.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace mirelo {

class IgnoredApplicationsList;
class SecondsSpinBox;

// The settings, in a small ordinary window titled "Mirelo Preferences": the wider recognizer,
// the ignored applications, clearing the clipboard, the copy notification and launch at login.
// Every change is stored and applied at once through the state object (there is nothing to
// confirm), and the window shows the state again whenever it changes, wherever the change came
// from. It holds no settings of its own. Escape or "Close" hides it.
class PreferencesWindow final : public QDialog {
    Q_OBJECT
public:
    // The clearing delay offered when the clipboard was never cleared before.
    static constexpr int kDefaultClearClipboardSeconds = 30;

    explicit PreferencesWindow(std::shared_ptr<AppState> state, QWidget* parent = nullptr);

    // Opens the window, or brings it to the front where it is, with the login item read again
    // from the system (it may have been changed there).
    void present();
    // Shows the state as it is now.
    void render();

private:
    void applyClearing(bool enabled);

    const std::shared_ptr<AppState> state_;
    QCheckBox* recogniseMoreCodes_;
    QGroupBox* applicationsGroup_;
    IgnoredApplicationsList* applications_;
    QCheckBox* clearClipboard_;
    QLabel* clearAfterLabel_;
    SecondsSpinBox* clearAfter_;
    QLabel* clearingNote_;
    QCheckBox* showCopiedNotification_;
    QCheckBox* launchAtLogin_;
    QPushButton* close_;
};

} // namespace mirelo
