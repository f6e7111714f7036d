// SPDX-License-Identifier: MIT
#include "app/ToggleSwitch.h"

#include <QPainter>
#include <QPainterPath>

namespace mirelo {
namespace {

// A switch at the small control size.
constexpr int kWidth = 28;
constexpr int kHeight = 16;
constexpr qreal kKnobInset = 1.5;

} // namespace

// Checkable so that isChecked() drives the painting; TabFocus gives keyboard focus only by Tab, so
// a mouse click draws no focus ring; a fixed size policy keeps layouts at sizeHint().
ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ToggleSwitch::sizeHint() const {
    return {kWidth, kHeight};
}

void ToggleSwitch::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 28×16 track is centred in whatever size the widget gets: a 40×20 widget moves it by (6,
    // 2).
    const QRectF track = QRectF(0, 0, kWidth, kHeight)
                             .translated((width() - kWidth) / 2.0, (height() - kHeight) / 2.0);
    const qreal radius = track.height() / 2;

    // The unchecked track is the text colour at 18% opacity, so it shows on light and dark
    // palettes alike.
    QColor trackColor =
        isChecked() ? palette().color(QPalette::Highlight) : palette().color(QPalette::WindowText);
    if (!isChecked()) {
        trackColor.setAlphaF(0.18F);
    }
    if (isDown()) {
        trackColor = trackColor.darker(115);
    }
    // Halving comes after the other steps, so a disabled, unchecked track ends at 9% opacity.
    if (!isEnabled()) {
        trackColor.setAlphaF(trackColor.alphaF() * 0.5F);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(trackColor);
    painter.drawRoundedRect(track, radius, radius);

    // The knob is 16 − 3 = 13 across; checked, with the track at x 0 to 28, it starts at 28 − 1.5
    // − 13 = 13.5.
    const qreal knobSize = track.height() - 2 * kKnobInset;
    const qreal knobX =
        isChecked() ? track.right() - kKnobInset - knobSize : track.left() + kKnobInset;
    const QRectF knob(knobX, track.top() + kKnobInset, knobSize, knobSize);
    painter.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
    painter.setBrush(QColor(Qt::white));
    painter.drawEllipse(knob);

    // The ring sits one pixel outside the track, with a radius one larger so that its curve stays
    // parallel to the track's.
    if (hasFocus()) {
        QColor focus = palette().color(QPalette::Highlight);
        focus.setAlphaF(0.5F);
        painter.setPen(QPen(focus, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(track.adjusted(-1, -1, 1, 1), radius + 1, radius + 1);
    }
}

} // namespace mirelo
