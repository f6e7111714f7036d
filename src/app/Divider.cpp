// SPDX-License-Identifier: MIT
#include "app/Divider.h"

#include <QPainter>

namespace mirelo {

Divider::Divider(QWidget* parent) : QWidget(parent) {
    // One pixel tall and as wide as its layout gives it.
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Divider::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // The text colour at 14% opacity, so the line follows a light or a dark palette.
    QColor line = palette().color(QPalette::WindowText);
    line.setAlphaF(0.14F);
    painter.fillRect(rect(), line);
}

} // namespace mirelo
