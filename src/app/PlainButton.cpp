// SPDX-License-Identifier: MIT
#include "app/PlainButton.h"

#include <QPainter>

namespace mirelo {

PlainButton::PlainButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
    setText(text);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize PlainButton::sizeHint() const {
    // No padding or frame: the hint is the bare text's extent, and the fixed size policy keeps the
    // button at it.
    return fontMetrics().size(Qt::TextSingleLine, text());
}

void PlainButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // Held down, the text is drawn at half opacity; no background is ever painted.
    if (isDown()) {
        painter.setOpacity(0.5);
    }
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    if (hasFocus()) {
        // Back to full opacity so the focus line keeps its own alpha even while pressed.
        painter.setOpacity(1.0);
        QColor focus = palette().color(QPalette::Highlight);
        focus.setAlphaF(0.6F);
        painter.setPen(focus);
        // rect().bottomLeft and bottomRight lie on the widget's last pixel row, so the line stays
        // inside the widget.
        painter.drawLine(rect().bottomLeft(), rect().bottomRight());
    }
}

} // namespace mirelo
