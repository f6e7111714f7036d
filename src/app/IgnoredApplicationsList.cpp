// SPDX-License-Identifier: MIT
#include "app/IgnoredApplicationsList.h"

#include <QCheckBox>
#include <QCollator>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace mirelo {
namespace {

// The rows the list shows before it scrolls.
constexpr int kShownRows = 5;

// The seen and the ignored applications, each once, in the user's alphabetical order, so that a
// row keeps its place while its box is ticked and unticked.
std::vector<std::string> listedNames(const AppState& state) {
    std::vector<std::string> names = state.seenApplications();
    for (const std::string& ignored : state.ignoredApplications()) {
        if (std::ranges::find(names, ignored) == names.end()) {
            names.push_back(ignored);
        }
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::ranges::stable_sort(names, [&collator](const std::string& a, const std::string& b) {
        return collator.compare(QString::fromStdString(a), QString::fromStdString(b)) < 0;
    });
    return names;
}

} // namespace

IgnoredApplicationsList::IgnoredApplicationsList(std::shared_ptr<AppState> state, QWidget* parent)
    : QWidget(parent), state_(std::move(state)) {
    setObjectName(QStringLiteral("ignoredApplications"));

    auto* rows = new QWidget;
    rows->setObjectName(QStringLiteral("applicationRows"));
    rowsLayout_ = new QVBoxLayout(rows);
    rowsLayout_->setContentsMargins(6, 4, 6, 4);
    rowsLayout_->setSpacing(2);
    emptyHint_ = new QLabel(
        QCoreApplication::translate(
            "PreferencesWindow",
            "Applications whose notifications Mirelo has seen since it started appear here."),
        rows);
    emptyHint_->setObjectName(QStringLiteral("emptyApplicationsHint"));
    emptyHint_->setWordWrap(true);
    emptyHint_->setForegroundRole(QPalette::PlaceholderText);
    rowsLayout_->addWidget(emptyHint_);
    rowsLayout_->addStretch(1);

    scrollArea_ = new QScrollArea(this);
    scrollArea_->setObjectName(QStringLiteral("applicationsScrollArea"));
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea_->setWidget(rows);
    // The box keeps its height whatever it holds: rows scroll within it.
    const QCheckBox sample(QStringLiteral("M"));
    scrollArea_->setFixedHeight(kShownRows * (sample.sizeHint().height() + 2) + 8 +
                                2 * scrollArea_->frameWidth());
    scrollArea_->setBackgroundRole(QPalette::Base);
    // The rows take the focus, not the box around them.
    scrollArea_->setFocusPolicy(Qt::NoFocus);

    unknownSendersNote_ = new QLabel(
        QCoreApplication::translate(
            "PreferencesWindow", "This desktop's notifications do not say which application sent "
                                 "them, so no application can be ignored here."),
        this);
    unknownSendersNote_->setObjectName(QStringLiteral("unknownSendersNote"));
    unknownSendersNote_->setWordWrap(true);

    addRow_ = new QWidget(this);
    auto* addLayout = new QHBoxLayout(addRow_);
    addLayout->setContentsMargins(0, 0, 0, 0);
    nameField_ = new QLineEdit(addRow_);
    nameField_->setObjectName(QStringLiteral("applicationNameField"));
    nameField_->setPlaceholderText(
        QCoreApplication::translate("PreferencesWindow", "Application name"));
    nameField_->setAccessibleName(
        QCoreApplication::translate("PreferencesWindow", "Application name"));
    nameField_->setClearButtonEnabled(true);
    // Labelled by the window, with the mnemonics of its other labels.
    addButton_ = new QPushButton(addRow_);
    addButton_->setObjectName(QStringLiteral("addApplicationButton"));
    // Enter in the field adds the name; it must not also press a button of the window.
    addButton_->setAutoDefault(false);
    addButton_->setEnabled(false);
    addLayout->addWidget(nameField_, 1);
    addLayout->addWidget(addButton_);
    connect(nameField_, &QLineEdit::textChanged, this,
            [this](const QString& text) { addButton_->setEnabled(!text.trimmed().isEmpty()); });
    connect(nameField_, &QLineEdit::returnPressed, this, &IgnoredApplicationsList::addNamed);
    connect(addButton_, &QPushButton::clicked, this, &IgnoredApplicationsList::addNamed);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea_);
    layout->addWidget(addRow_);
    layout->addWidget(unknownSendersNote_);
    render();
}

void IgnoredApplicationsList::addNamed() {
    const QString name = nameField_->text().trimmed();
    if (name.isEmpty()) {
        return;
    }
    nameField_->clear();
    state_->setApplicationIgnored(name.toStdString(), true);
}

void IgnoredApplicationsList::render() {
    const bool sendersKnown = state_->bannerSendersKnown();
    scrollArea_->setVisible(sendersKnown);
    addRow_->setVisible(sendersKnown);
    unknownSendersNote_->setVisible(!sendersKnown);

    const std::vector<std::string> names = listedNames(*state_);
    if (names != shownNames_) {
        rebuildRows(names);
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const QSignalBlocker quiet(rows_[i]);
        rows_[i]->setChecked(state_->isApplicationIgnored(shownNames_[i]));
    }
    emptyHint_->setVisible(rows_.empty());
}

void IgnoredApplicationsList::rebuildRows(const std::vector<std::string>& names) {
    // The row that has the focus keeps it through the rebuild, by its name.
    std::optional<std::string> focused;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i]->hasFocus()) {
            focused = shownNames_[i];
        }
    }
    for (QCheckBox* row : rows_) {
        delete row;
    }
    rows_.clear();
    shownNames_ = names;

    QWidget* container = scrollArea_->widget();
    const int nameWidth = fontMetrics().averageCharWidth() * kShownNameLength;
    for (const std::string& name : names) {
        const QString full = QString::fromStdString(name);
        QString shown = fontMetrics().elidedText(full, Qt::ElideRight, nameWidth);
        // An '&' in a name is a letter of it, not a mnemonic.
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        auto* row = new QCheckBox(shown, container);
        row->setObjectName(QStringLiteral("applicationRow"));
        row->setToolTip(full);
        row->setAccessibleName(full);
        connect(row, &QCheckBox::toggled, this,
                [this, name](bool ignored) { state_->setApplicationIgnored(name, ignored); });
        // Before the hint and the stretch.
        rowsLayout_->insertWidget(static_cast<int>(rows_.size()), row);
        row->installEventFilter(this);
        rows_.push_back(row);
        if (focused == name) {
            row->setFocus();
        }
    }
    orderTabs();
}

void IgnoredApplicationsList::setTabPredecessor(QWidget* widget) {
    tabPredecessor_ = widget;
    orderTabs();
}

QWidget* IgnoredApplicationsList::lastInTabOrder() const {
    return addButton_;
}

void IgnoredApplicationsList::orderTabs() {
    // New rows join the end of the window's tab chain: they are put back between the widget
    // before the list and the name field.
    QWidget* previous = tabPredecessor_;
    for (QCheckBox* row : rows_) {
        if (previous != nullptr) {
            setTabOrder(previous, row);
        }
        previous = row;
    }
    if (previous != nullptr) {
        setTabOrder(previous, nameField_);
    }
    setTabOrder(nameField_, addButton_);
}

bool IgnoredApplicationsList::eventFilter(QObject* watched, QEvent* event) {
    // A row reached with the keyboard scrolls into view.
    if (event->type() == QEvent::FocusIn) {
        if (auto* row = qobject_cast<QCheckBox*>(watched)) {
            scrollArea_->ensureWidgetVisible(row);
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace mirelo
