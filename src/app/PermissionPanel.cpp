// SPDX-License-Identifier: MIT
#include "app/PermissionPanel.h"

#include "app/TextStyle.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirelo {

PermissionPanel::PermissionPanel(std::shared_ptr<AppState> state, QWidget* parent)
    : QWidget(parent), state_(std::move(state)) {
    // The panel watches no state and never re-renders; MireloMenu replaces it with the monitoring
    // panel once hasAccessibilityPermission turns true at one of its renders.
    setObjectName(QStringLiteral("permissionPanel"));

    auto* title = makeLabel(tr("Accessibility permission required"), TextStyle::Subheadline,
                            Foreground::Secondary, QStringLiteral("permissionTitle"), this);
    auto* explanation = makeLabel(
        tr("Mirelo needs Accessibility access to read notification banners and detect OTP codes."),
        TextStyle::Caption, Foreground::Tertiary, QStringLiteral("permissionExplanation"), this);
    // Wrapping lets the long sentence fit within the menu's fixed width, each line centred.
    explanation->setWordWrap(true);
    explanation->setAlignment(Qt::AlignHCenter);

    auto* button = new QPushButton(tr("Open System Settings"), this);
    button->setObjectName(QStringLiteral("openSettingsButton"));
    button->setFont(fontFor(TextStyle::Subheadline)); // the small control size
    // The fixed policy keeps the button at its text's width instead of stretching across the
    // panel.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The click only asks the state; a change in permission shows up through the menu's own
    // render.
    connect(button, &QPushButton::clicked, this, [this] { state_->requestAccessibility(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 16, 12, 16);
    layout->setSpacing(8);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(explanation);
    layout->addWidget(button, 0, Qt::AlignHCenter);
}

} // namespace mirelo
