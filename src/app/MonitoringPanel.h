// SPDX-License-Identifier: MIT
#pragma once

#include "state/AppState.h"

#include <QWidget>

#include <map>
#include <memory>
#include <string>

class QLabel;
class QVBoxLayout;

namespace mirelo {

class OTPRow;

// The middle of the popover while banners can be read: the recent codes, newest first, each a
// row that copies its code again; or, while there are none, a short message over the status line.
class MonitoringPanel final : public QWidget {
    Q_OBJECT
public:
    explicit MonitoringPanel(std::shared_ptr<AppState> state, QWidget* parent = nullptr);

    // Shows the state as it is now.
    void render();

private:
    void renderRows();

    const std::shared_ptr<AppState> state_;
    QWidget* emptyState_;
    QLabel* statusLine_;
    QWidget* codeList_;
    QVBoxLayout* rowsLayout_;
    // The rows on screen by entry id, so that a row stays the same widget while entries come and
    // go around it.
    std::map<std::string, OTPRow*> rows_;
};

} // namespace mirelo
