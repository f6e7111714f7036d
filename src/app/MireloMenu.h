// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Workspace.h"
#include "state/AppState.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QVBoxLayout;

namespace mirelo {

class ToggleSwitch;

// The popover's content: the name and the monitoring switch, the panel that fits the permission
// state, the launch-at-login checkbox and the quit button. 280 px wide, as tall as its content.
class MireloMenu final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 280;

    MireloMenu(std::shared_ptr<AppState> state, Workspace& workspace, QWidget* parent = nullptr);

    // What opening the popover does: refreshes the permission and the login item from the
    // system, which may have changed while the popover was closed, and shows the result.
    void appear();
    // Shows the state as it is now.
    void render();

private:
    void renderPanel();

    const std::shared_ptr<AppState> state_;
    ToggleSwitch* monitoringSwitch_;
    QVBoxLayout* panelSlot_;
    QWidget* panel_ = nullptr;
    QCheckBox* launchAtLogin_;
};

} // namespace mirelo
