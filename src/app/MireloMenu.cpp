// SPDX-License-Identifier: MIT
#include "app/MireloMenu.h"

#include "app/Divider.h"
#include "app/MonitoringPanel.h"
#include "app/PermissionPanel.h"
#include "app/PlainButton.h"
#include "app/StateObserver.h"
#include "app/TextStyle.h"
#include "app/ToggleSwitch.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace mirelo {
namespace {

// A row of the menu with its own insets, as a widget so that tests and themes can find it.
QWidget* paddedRow(QWidget* content, const QMargins& insets, const QString& objectName,
                   QWidget* parent) {
    // The object name goes on the padded row widget, not on the content, so the row's own name and
    // insets stay separate from the control inside it.
    auto* row = new QWidget(parent);
    row->setObjectName(objectName);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(insets);
    layout->setSpacing(0);
    layout->addWidget(content, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // The stretch takes the spare width, so the content keeps its own size at the left edge
    // instead of widening across the row.
    layout->addStretch(1);
    return row;
}

} // namespace

MireloMenu::MireloMenu(std::shared_ptr<AppState> state, Workspace& workspace, QWidget* parent)
    : QWidget(parent), state_(std::move(state)) {
    setObjectName(QStringLiteral("mireloMenu"));
    // Only the width is fixed; the height is left to the layout, so swapping panels of different
    // heights changes how tall the menu is.
    setFixedWidth(kWidth);

    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("header"));
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(12, 10, 12, 6);
    headerLayout->setSpacing(8);
    headerLayout->addWidget(makeLabel(tr("Mirelo"), TextStyle::Headline, Foreground::Primary,
                                      QStringLiteral("title"), header));
    headerLayout->addStretch(1);
    monitoringSwitch_ = new ToggleSwitch(header);
    monitoringSwitch_->setObjectName(QStringLiteral("monitoringSwitch"));
    monitoringSwitch_->setAccessibleName(tr("Monitoring"));
    headerLayout->addWidget(monitoringSwitch_);
    // The switch asks for nothing: every flip inverts monitoring, and then shows what it became.
    connect(monitoringSwitch_, &ToggleSwitch::clicked, this, [this] {
        state_->toggleMonitoring();
        render();
    });

    launchAtLogin_ = new QCheckBox(tr("Launch at Login"), this);
    launchAtLogin_->setObjectName(QStringLiteral("launchAtLoginCheckbox"));
    connect(launchAtLogin_, &QCheckBox::clicked, this, [this](bool requested) {
        // Shows the login item's state, not the click: a failed change must not look done.
        render();
        // Whatever setLaunchAtLogin leaves in launchAtLoginEnabled, success or not, is what the
        // second render puts in the checkbox.
        state_->setLaunchAtLogin(requested);
        render();
    });

    auto* quit = new PlainButton(tr("Quit Mirelo"), this);
    quit->setObjectName(QStringLiteral("quitButton"));
    // The lambda holds workspace by reference, so the Workspace must outlive this menu.
    connect(quit, &PlainButton::clicked, this, [&workspace] { workspace.terminate(); });

    // Made without a parent; addLayout below adopts it. It sits between the first two dividers,
    // and renderPanel puts each panel into it.
    panelSlot_ = new QVBoxLayout;
    panelSlot_->setContentsMargins(0, 0, 0, 0);
    panelSlot_->setSpacing(0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(new Divider(this));
    layout->addLayout(panelSlot_);
    layout->addWidget(new Divider(this));
    layout->addWidget(paddedRow(launchAtLogin_, QMargins(12, 6, 12, 6),
                                QStringLiteral("launchAtLoginRow"), this));
    layout->addWidget(new Divider(this));
    layout->addWidget(paddedRow(quit, QMargins(12, 8, 12, 8), QStringLiteral("quitRow"), this));

    // The observer is parented to the menu and goes with it; every state change re-renders the
    // whole menu. The render after it fills the switch, checkbox and panel for the first time.
    connect(new StateObserver(*state_, this), &StateObserver::changed, this, &MireloMenu::render);
    render();
}

void MireloMenu::appear() {
    // Both refreshes run before render, so a single render shows both results.
    state_->checkPermissions();
    state_->refreshLaunchAtLoginStatus();
    render();
}

void MireloMenu::render() {
    // Without the permission the switch is hidden, but its checked state is still kept in step
    // with isMonitoring.
    monitoringSwitch_->setVisible(state_->hasAccessibilityPermission());
    monitoringSwitch_->setChecked(state_->isMonitoring());
    launchAtLogin_->setChecked(state_->launchAtLoginEnabled());
    renderPanel();
}

void MireloMenu::renderPanel() {
    // A panel is rebuilt only when the permission changes sides; while it fits, the current panel
    // and its rows are kept. On the first call panel_ is null, neither cast matches, and deleting
    // null does nothing, so a panel is always created.
    const bool permitted = state_->hasAccessibilityPermission();
    const bool showing = permitted ? qobject_cast<MonitoringPanel*>(panel_) != nullptr
                                   : qobject_cast<PermissionPanel*>(panel_) != nullptr;
    if (showing) {
        return;
    }
    // Deleting the old panel also takes it out of panelSlot_ before the new one goes in.
    delete panel_;
    if (permitted) {
        panel_ = new MonitoringPanel(state_, this);
    } else {
        panel_ = new PermissionPanel(state_, this);
    }
    panelSlot_->addWidget(panel_);
    // Shown explicitly because a child added to an already visible widget is not shown on its own.
    panel_->show();
}

} // namespace mirelo
