// SPDX-License-Identifier: MIT
#pragma once

#include "state/AppState.h"

#include <QWidget>

#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace mirelo {

// The Preferences window's applications: every application seen since the program started and
// every ignored one, each with a check box that is on while its codes are ignored, and a field
// to ignore one by name before it was seen. Names are shown shortened to one line, in full in
// their tool tips. Where the banners do not say who sent them, a note stands in for it all.
class IgnoredApplicationsList final : public QWidget {
    Q_OBJECT
public:
    // About this many average characters of a name are shown before it is shortened.
    static constexpr int kShownNameLength = 40;

    IgnoredApplicationsList(std::shared_ptr<AppState> state, QWidget* parent);

    // Shows the state as it is now; keeps the rows (and the keyboard focus) where the names are
    // the same as before.
    void render();

    // The button that adds the name in the field, for the window to label.
    QPushButton* addButton() const { return addButton_; }

    // Tab goes from `widget` to the rows, then to the name field and its button.
    void setTabPredecessor(QWidget* widget);
    // The last of its widgets in the tab order.
    QWidget* lastInTabOrder() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void orderTabs();
    void rebuildRows(const std::vector<std::string>& names);
    void addNamed();

    const std::shared_ptr<AppState> state_;
    QScrollArea* scrollArea_;
    QVBoxLayout* rowsLayout_;
    QLabel* emptyHint_;
    QLabel* unknownSendersNote_;
    QWidget* addRow_;
    QLineEdit* nameField_;
    QPushButton* addButton_;
    std::vector<std::string> shownNames_;
    std::vector<QCheckBox*> rows_;
    QWidget* tabPredecessor_ = nullptr;
};

} // namespace mirelo
