// SPDX-License-Identifier: MIT
#include "app/MonitoringPanel.h"

#include "app/OTPRow.h"
#include "app/StateObserver.h"
#include "app/TextStyle.h"
#include "platform/UserText.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

#include <set>

namespace mirelo {

MonitoringPanel::MonitoringPanel(std::shared_ptr<AppState> state, QWidget* parent)
    : QWidget(parent), state_(std::move(state)) {
    setObjectName(QStringLiteral("monitoringPanel"));

    emptyState_ = new QWidget(this);
    emptyState_->setObjectName(QStringLiteral("emptyState"));
    auto* empty = new QVBoxLayout(emptyState_);
    empty->setContentsMargins(0, 16, 0, 16);
    empty->setSpacing(4);
    empty->addWidget(makeLabel(tr("No OTP codes detected yet"), TextStyle::Subheadline,
                               Foreground::Secondary, QStringLiteral("emptyMessage"), emptyState_),
                     0, Qt::AlignHCenter);
    // The status line sits inside emptyState_, so it is only seen while there are no codes.
    statusLine_ = makeLabel(QString(), TextStyle::Caption, Foreground::Tertiary,
                            QStringLiteral("statusLine"), emptyState_);
    empty->addWidget(statusLine_, 0, Qt::AlignHCenter);

    codeList_ = new QWidget(this);
    codeList_->setObjectName(QStringLiteral("codeList"));
    auto* list = new QVBoxLayout(codeList_);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    auto* heading = makeLabel(tr("Recent Codes"), TextStyle::Caption, Foreground::Secondary,
                              QStringLiteral("recentCodesHeading"), codeList_);
    heading->setContentsMargins(12, 8, 12, 4);
    list->addWidget(heading);
    rowsLayout_ = new QVBoxLayout;
    rowsLayout_->setContentsMargins(0, 0, 0, 4);
    rowsLayout_->setSpacing(0);
    list->addLayout(rowsLayout_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Both parts stay in the layout; render makes exactly one of them visible.
    layout->addWidget(emptyState_);
    layout->addWidget(codeList_);

    connect(new StateObserver(*state_, this), &StateObserver::changed, this,
            &MonitoringPanel::render);
    render();
}

void MonitoringPanel::render() {
    const bool empty = state_->recentOTPs().empty();
    // The state's message is a source text looked up in kUserTextContext; with no translation it
    // comes back unchanged.
    statusLine_->setText(
        QCoreApplication::translate(kUserTextContext, state_->statusMessage().c_str()));
    emptyState_->setVisible(empty);
    codeList_->setVisible(!empty);
    // Called even when the list is empty, which deletes every row left over.
    renderRows();
}

void MonitoringPanel::renderRows() {
    const auto& entries = state_->recentOTPs();
    std::set<std::string> current;
    for (const OTPEntry& entry : entries) {
        current.insert(entry.id.toString());
    }
    // rows_ is ordered by id, not by the list's order, so dropping stale rows and placing the rest
    // are separate passes.
    for (auto it = rows_.begin(); it != rows_.end();) {
        if (current.contains(it->first)) {
            ++it;
        } else {
            delete it->second; // also leaves the layout
            it = rows_.erase(it);
        }
    }
    // Every kept row leaves the layout and goes back in list order below, so a new entry takes its
    // place in the list without rebuilding the others.
    for (const auto& [id, row] : rows_) {
        rowsLayout_->removeWidget(row);
    }
    for (const OTPEntry& entry : entries) {
        const std::string id = entry.id.toString();
        // operator[] inserts a null slot for an unseen id, which the check below fills with a new
        // row.
        OTPRow*& row = rows_[id];
        if (row == nullptr) {
            // The row copies its own entry, whatever has happened to the list since.
            row = new OTPRow(
                entry,
                [weak = std::weak_ptr(state_), entry] {
                    // The weak pointer keeps the row from holding the state alive; once the state
                    // is gone a click does nothing.
                    if (const auto state = weak.lock()) {
                        state->copyOTP(entry);
                    }
                },
                codeList_);
        }
        // Every row, old or new, gets its age recomputed against the same now.
        row->render(state_->now());
        rowsLayout_->addWidget(row);
        row->show(); // now, not later from the layout: the popover takes its height from it
    }
}

} // namespace mirelo
