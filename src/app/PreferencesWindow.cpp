// SPDX-License-Identifier: MIT
#include "app/PreferencesWindow.h"

#include "app/IgnoredApplicationsList.h"
#include "app/Mnemonics.h"
#include "app/SecondsSpinBox.h"
#include "app/StateObserver.h"
#include "app/TextStyle.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace mirelo {
namespace {

// Created without text: every label is set later in one pass, so that the mnemonics can be chosen
// across all of them together.
QCheckBox* makeCheckBox(const QString& objectName, QWidget* parent) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(objectName);
    return box;
}

} // namespace

// Each control is wired to one setter on the shared state, and render() fills the controls from
// that state. The labels come last, once every control they name exists. render() runs once before
// the window is first shown, so it opens with the stored settings and not with the controls'
// defaults.
PreferencesWindow::PreferencesWindow(std::shared_ptr<AppState> state, QWidget* parent)
    : QDialog(parent), state_(std::move(state)) {
    setObjectName(QStringLiteral("preferencesWindow"));
    setWindowTitle(QCoreApplication::translate("PreferencesWindow", "Mirelo Preferences"));

    // The toggled signal also fires on setChecked, but render() blocks it, so only a click or key
    // from the user reaches the state.
    recogniseMoreCodes_ = makeCheckBox(QStringLiteral("recogniseMoreCodesCheckbox"), this);
    connect(recogniseMoreCodes_, &QCheckBox::toggled, this,
            [this](bool enabled) { state_->setRecogniseMoreCodes(enabled); });

    applicationsGroup_ = new QGroupBox(this);
    applicationsGroup_->setObjectName(QStringLiteral("ignoredApplicationsGroup"));
    applications_ = new IgnoredApplicationsList(state_, applicationsGroup_);
    auto* groupLayout = new QVBoxLayout(applicationsGroup_);
    groupLayout->addWidget(applications_);

    clearClipboard_ = makeCheckBox(QStringLiteral("clearClipboardCheckbox"), this);
    // applyClearing() turns the check box into a delay or none; the spin box's current value
    // supplies the delay.
    connect(clearClipboard_, &QCheckBox::toggled, this, &PreferencesWindow::applyClearing);
    clearAfter_ = new SecondsSpinBox(this);
    clearAfter_->setObjectName(QStringLiteral("clearAfterSpinBox"));
    clearAfter_->setRange(AppState::kMinClearClipboardSeconds, AppState::kMaxClearClipboardSeconds);
    // This runs before valueChanged is connected, so the default reaches no setter. If clearing is
    // already on, render() then shows the stored delay instead.
    clearAfter_->setValue(kDefaultClearClipboardSeconds);
    connect(clearAfter_, &QSpinBox::valueChanged, this, [this](int seconds) {
        // While clearing is off the state holds no delay, and changing the number must not turn
        // clearing on.
        if (clearClipboard_->isChecked()) {
            state_->setClearClipboardAfter(seconds);
        }
    });
    clearAfterLabel_ = new QLabel(this);
    clearAfterLabel_->setObjectName(QStringLiteral("clearAfterLabel"));
    clearAfterLabel_->setBuddy(clearAfter_);
    clearingNote_ =
        makeLabel(QCoreApplication::translate(
                      "PreferencesWindow", "Only if the clipboard still holds the code. Clipboard "
                                           "managers keep no copy of codes, so a cleared code is "
                                           "gone for good."),
                  TextStyle::Caption, Foreground::Secondary, QStringLiteral("clearingNote"), this);
    clearingNote_->setWordWrap(true);

    showCopiedNotification_ = makeCheckBox(QStringLiteral("showCopiedNotificationCheckbox"), this);
    connect(showCopiedNotification_, &QCheckBox::toggled, this,
            [this](bool enabled) { state_->setShowCopiedNotification(enabled); });

    launchAtLogin_ = makeCheckBox(QStringLiteral("launchAtLoginCheckbox"), this);
    // Connected to clicked, not toggled: clicked fires only on user action, never on the
    // setChecked in render().
    connect(launchAtLogin_, &QCheckBox::clicked, this, [this](bool requested) {
        // Shows the login item's state, not the click: a failed change must not look done.
        render();
        // The render() after this call shows whatever launchAtLoginEnabled() then reports, so a
        // request the system refused leaves the box as it was.
        state_->setLaunchAtLogin(requested);
        render();
    });

    auto* buttons = new QDialogButtonBox(this);
    // With the reject role, both this button and Escape go through QDialog::reject, which hides
    // the window.
    close_ = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    close_->setObjectName(QStringLiteral("closeButton"));
    // Enter belongs to the field and the spin box; Escape closes the window.
    close_->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Every label gets a mnemonic of its own, in whatever language it is shown; the main
    // settings choose first.
    const QStringList labels = withMnemonics(
        {QCoreApplication::translate("PreferencesWindow",
                                     "Recognise more codes (other languages, codes with letters)"),
         QCoreApplication::translate("PreferencesWindow", "Ignore codes from these applications"),
         QCoreApplication::translate("PreferencesWindow",
                                     "Clear the clipboard after a code is copied"),
         QCoreApplication::translate("PreferencesWindow",
                                     "Show a notification when a code is copied"),
         QCoreApplication::translate("PreferencesWindow", "Launch at Login"),
         QCoreApplication::translate("PreferencesWindow", "Close"),
         QCoreApplication::translate("PreferencesWindow", "Add"),
         QCoreApplication::translate("PreferencesWindow", "Clear after:")});
    // These indices follow the order of the list above: labels[5] is "Close", labels[7] is "Clear
    // after:". Adding or moving a label means changing both places.
    recogniseMoreCodes_->setText(labels[0]);
    applicationsGroup_->setTitle(labels[1]);
    clearClipboard_->setText(labels[2]);
    showCopiedNotification_->setText(labels[3]);
    launchAtLogin_->setText(labels[4]);
    close_->setText(labels[5]);
    applications_->addButton()->setText(labels[6]);
    clearAfterLabel_->setText(labels[7]);

    auto* clearAfterRow = new QHBoxLayout;
    // Indented under its check box, as the controls it enables.
    const int indent = style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                       style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    clearAfterRow->setContentsMargins(indent, 0, 0, 0);
    clearAfterRow->addWidget(clearAfterLabel_);
    clearAfterRow->addWidget(clearAfter_);
    clearAfterRow->addStretch(1);
    auto* noteRow = new QHBoxLayout;
    noteRow->setContentsMargins(indent, 0, 0, 0);
    noteRow->addWidget(clearingNote_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(recogniseMoreCodes_);
    layout->addWidget(applicationsGroup_);
    layout->addWidget(clearClipboard_);
    layout->addLayout(clearAfterRow);
    layout->addLayout(noteRow);
    layout->addWidget(showCopiedNotification_);
    layout->addWidget(launchAtLogin_);
    layout->addStretch(1);
    layout->addWidget(buttons);

    // The list inserts its own widgets after recogniseMoreCodes_. The next call then makes its
    // last widget lead to clearClipboard_, so Tab runs top to bottom through the window.
    setTabOrder(recogniseMoreCodes_, clearClipboard_);
    applications_->setTabPredecessor(recogniseMoreCodes_);
    setTabOrder(applications_->lastInTabOrder(), clearClipboard_);
    setTabOrder(clearClipboard_, clearAfter_);
    setTabOrder(clearAfter_, showCopiedNotification_);
    setTabOrder(showCopiedNotification_, launchAtLogin_);
    setTabOrder(launchAtLogin_, close_);

    // The observer is a child of the window and goes with it. Each state change, from this window
    // or from elsewhere, calls render().
    connect(new StateObserver(*state_, this), &StateObserver::changed, this,
            &PreferencesWindow::render);
    render();
    // Wide enough for the longest line, however long the names in the list.
    setMinimumWidth(sizeHint().width());
}

void PreferencesWindow::present() {
    // The login item is read again first, because it may have been switched outside the program
    // since the last render.
    state_->refreshLaunchAtLoginStatus();
    render();
    show();
    raise();
    activateWindow();
}

void PreferencesWindow::applyClearing(bool enabled) {
    // For example, checking the box while the spin box reads 45 stores 45; unchecking it stores no
    // delay at all.
    state_->setClearClipboardAfter(enabled ? std::optional(clearAfter_->value()) : std::nullopt);
}

// The blockers keep setChecked and setValue from firing the connections above, which would write
// each shown value back into the state. They lift when render() returns.
void PreferencesWindow::render() {
    const QSignalBlocker quietRecognise(recogniseMoreCodes_);
    const QSignalBlocker quietClear(clearClipboard_);
    const QSignalBlocker quietClearAfter(clearAfter_);
    const QSignalBlocker quietNotification(showCopiedNotification_);
    const QSignalBlocker quietLogin(launchAtLogin_);

    recogniseMoreCodes_->setChecked(state_->recogniseMoreCodes());
    applications_->render();
    const std::optional<int> clearAfter = state_->clearClipboardAfter();
    clearClipboard_->setChecked(clearAfter.has_value());
    // Off, the spin box keeps the last delay, which turning clearing on again offers.
    if (clearAfter) {
        clearAfter_->setValue(*clearAfter);
    }
    // The label and the spin box are usable only while clearing is on, matching the guard in the
    // valueChanged handler.
    clearAfterLabel_->setEnabled(clearAfter.has_value());
    clearAfter_->setEnabled(clearAfter.has_value());
    showCopiedNotification_->setChecked(state_->showCopiedNotification());
    launchAtLogin_->setChecked(state_->launchAtLoginEnabled());
}

} // namespace mirelo
