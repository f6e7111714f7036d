// SPDX-License-Identifier: MIT
#include "setup/DragPanelContent.h"

#include "setup/DraggableRowView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace mirelo {
namespace {

constexpr int kCardInset = 2;
constexpr int kContentInset = 14;
constexpr qreal kCardRadius = 16;
constexpr int kArrowFontPixels = 18;

QFont arrowFont() {
    QFont font;
    font.setPixelSize(kArrowFontPixels);
    font.setWeight(QFont::Bold);
    return font;
}

// An upward arrow drawn as a bold glyph of the 18 px font would be: a stem and an open head,
// with round ends.
class ArrowGlyph final : public QWidget {
public:
    explicit ArrowGlyph(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("arrowGlyph"));
        const QFontMetrics metrics(arrowFont());
        setFixedSize(qRound(kArrowFontPixels * 0.8), metrics.height());
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal stroke = kArrowFontPixels * 0.15;
        const QFontMetricsF metrics(arrowFont());
        // As tall as the font's capitals and digits plus a little, standing on the baseline,
        // like a symbol glyph of that font.
        const qreal baseline = (height() - metrics.height()) / 2 + metrics.ascent();
        const qreal top = baseline - metrics.capHeight() * 1.2 + stroke / 2;
        const qreal bottom = baseline - stroke / 2;
        const qreal middle = width() / 2.0;
        const qreal wing = width() / 2.0 - stroke / 2;
        QPainterPath path;
        path.moveTo(middle, bottom);
        path.lineTo(middle, top);
        path.moveTo(middle - wing, top + wing);
        path.lineTo(middle, top);
        path.lineTo(middle + wing, top + wing);
        painter.setPen(QPen(arrowBlue(), stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
    }
};

} // namespace

QColor arrowBlue() {
    static const QColor color = QColor::fromRgbF(84.0F / 255.0F, 182.0F / 255.0F, 1.0F, 1.0F);
    return color;
}

DragPanelContent::DragPanelContent(QUrl applicationFile, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dragPanelContent"));

    auto* instruction =
        new QLabel(tr("Drag Mirelo to the list above to allow Accessibility"), this);
    instruction->setObjectName(QStringLiteral("instruction"));
    QFont font = instruction->font();
    font.setPixelSize(13);
    font.setWeight(QFont::Medium);
    instruction->setFont(font);

    auto* heading = new QHBoxLayout;
    heading->setContentsMargins(0, 0, 0, 0);
    heading->setSpacing(8);
    heading->addWidget(new ArrowGlyph(this), 0, Qt::AlignVCenter);
    heading->addWidget(instruction, 0, Qt::AlignVCenter);
    heading->addStretch(1);

    row_ = new DraggableRowView(std::move(applicationFile), this);

    // The 100 px card is a little shorter than its content with a 14 px inset all round: the
    // content stays centred and the vertical inset gives way, evenly above and below.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kCardInset + kContentInset, kCardInset, kCardInset + kContentInset,
                               kCardInset);
    layout->setSpacing(8);
    layout->addStretch(1);
    layout->addLayout(heading);
    layout->addWidget(row_);
    layout->addStretch(1);
}

void DragPanelContent::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(kCardInset, kCardInset, -kCardInset, -kCardInset);
    // The window colour, translucent, standing in for a frosted material.
    QColor fill = palette().color(QPalette::Window);
    fill.setAlphaF(0.86F);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(card, kCardRadius, kCardRadius);
    // The 1 px stroke lies inside the card's edge.
    QColor stroke(Qt::white);
    stroke.setAlphaF(0.08F);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(stroke, 1));
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius - 0.5,
                            kCardRadius - 0.5);
}

} // namespace mirelo
