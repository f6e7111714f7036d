// SPDX-License-Identifier: MIT
#include "app/OTPRow.h"

#include "app/TextStyle.h"
#include "platform/UserText.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace mirelo {
namespace {

// The glyph as a template: the icon's shape in the given colour, as symbolic icons are drawn.
QPixmap tinted(const QIcon& icon, int size, qreal devicePixelRatio, const QColor& color) {
    QPixmap pixmap = icon.pixmap(QSize(size, size), devicePixelRatio);
    QPainter painter(&pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), color);
    return pixmap;
}

// An application names itself as it likes: any length, line breaks, markup-like text. Shown
// on one line, cut to about kMaxApplicationNameLength characters (never inside one).
constexpr qsizetype kMaxApplicationNameLength = 60;

QString elidedApplicationName(const std::string& application) {
    QString name = QString::fromStdString(application).simplified();
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, name);
    qsizetype count = 0;
    qsizetype cut = 0;
    while (characters.toNextBoundary() != -1) {
        if (++count == kMaxApplicationNameLength) {
            cut = characters.position();
        }
    }
    if (count <= kMaxApplicationNameLength) {
        return name;
    }
    // The first characters, and the ellipsis in the place of the last one.
    characters.setPosition(cut);
    characters.toPreviousBoundary();
    return name.left(characters.position()) + QChar(0x2026);
}

void makeTransparentForMouse(QWidget* widget) {
    // Clicks on the texts and the glyph belong to the row.
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
}

} // namespace

OTPRow::OTPRow(OTPEntry entry, std::function<void()> onCopy, QWidget* parent)
    : QAbstractButton(parent), entry_(std::move(entry)) {
    setObjectName(QStringLiteral("otpRow"));
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(tr("Copy %1").arg(QString::fromStdString(entry_.code)));
    if (!entry_.application.empty()) {
        const QString from = tr("From %1").arg(elidedApplicationName(entry_.application));
        // As rich text, escaped, so that a name that looks like markup is shown as written.
        setToolTip(QStringLiteral("<p style='white-space:pre'>%1</p>").arg(from.toHtmlEscaped()));
        setAccessibleDescription(from);
    }

    auto* code = makeLabel(QString::fromStdString(entry_.code), TextStyle::Title3,
                           Foreground::Primary, QStringLiteral("code"), this);
    QFont codeFont = monospacedFontFor(TextStyle::Title3);
    codeFont.setWeight(QFont::DemiBold);
    code->setFont(codeFont);
    source_ = makeLabel(QString(), TextStyle::Caption, Foreground::Secondary,
                        QStringLiteral("sourceLine"), this);
    glyph_ = new QLabel(this);
    glyph_->setObjectName(QStringLiteral("copyGlyph"));
    glyph_->setFont(fontFor(TextStyle::Caption));
    for (QWidget* child : {static_cast<QWidget*>(code), static_cast<QWidget*>(source_),
                           static_cast<QWidget*>(glyph_)}) {
        makeTransparentForMouse(child);
    }

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    texts->addWidget(code, 0, Qt::AlignLeft);
    texts->addWidget(source_, 0, Qt::AlignLeft);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(8);
    row->addLayout(texts);
    row->addStretch(1);
    row->addWidget(glyph_, 0, Qt::AlignVCenter);
    updateGlyph();

    connect(this, &QAbstractButton::clicked, this, [onCopy = std::move(onCopy)] { onCopy(); });
    // The pressed look of a plain button: the whole row dims while the button is held down.
    connect(this, &QAbstractButton::pressed, this, [this] {
        auto* dim = new QGraphicsOpacityEffect(this);
        dim->setOpacity(0.5);
        setGraphicsEffect(dim);
    });
    connect(this, &QAbstractButton::released, this, [this] { setGraphicsEffect(nullptr); });
}

void OTPRow::render(TimePoint now) {
    // The separator is part of the translatable pattern: some languages put the age first.
    source_->setText(
        tr("%1 · %2").arg(QCoreApplication::translate(kUserTextContext, entry_.source.c_str()),
                          ageText(entry_.age(now))));
}

QString OTPRow::ageText(const OTPEntry::Age& age) {
    // In English these are the state's words ("12s ago"); other languages count with their
    // plural forms and the locale's digits.
    const int count = static_cast<int>(std::clamp<int64_t>(
        age.count, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    switch (age.unit) {
    case OTPEntry::AgeUnit::Second:
        return tr("%Lns ago", "how long ago a code came, in seconds (abbreviated)", count);
    case OTPEntry::AgeUnit::Minute:
        return tr("%Lnm ago", "how long ago a code came, in minutes (abbreviated)", count);
    case OTPEntry::AgeUnit::Hour:
        break;
    }
    return tr("%Lnh ago", "how long ago a code came, in hours (abbreviated)", count);
}

QSize OTPRow::sizeHint() const {
    return layout()->totalSizeHint();
}

void OTPRow::paintEvent(QPaintEvent* /*event*/) {
    if (!hasFocus()) {
        return;
    }
    QPainter painter(this);
    QColor focus = palette().color(QPalette::Highlight);
    focus.setAlphaF(0.5F);
    painter.setPen(QPen(focus, 1));
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
}

void OTPRow::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
        updateGlyph();
    }
}

void OTPRow::updateGlyph() {
    if (glyph_ == nullptr) {
        return;
    }
    // Symbolic icons are drawn for tinting; the full-colour one is tinted to its silhouette.
    const QIcon icon =
        QIcon::fromTheme(QStringLiteral("edit-copy-symbolic"),
                         QIcon::fromTheme(QStringLiteral("edit-copy"),
                                          QIcon(QStringLiteral(":/mirelo/icons/edit-copy.svg"))));
    const int size = QFontMetrics(fontFor(TextStyle::Caption)).height();
    glyph_->setPixmap(
        tinted(icon, size, devicePixelRatioF(), foregroundColor(palette(), Foreground::Secondary)));
}

} // namespace mirelo
