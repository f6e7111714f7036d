#include "app/PopoverPlacement.h"

#include <algorithm>

namespace mirelo {
namespace {

// A little air between the icon and the popover.
constexpr int kGap = 4;

QPoint clampedInto(QPoint topLeft, QSize size, const QRect& area) {
    // When the popover is larger than the area, its top-left corner stays inside.
    const int x = std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - size.width()));
    const int y = std::max(area.top(), std::min(topLeft.y(), area.bottom() + 1 - size.height()));
    return {x, y};
}

QPoint besideIcon(QSize size, const QRect& icon, const QRect& available) {
    const int centredX = icon.center().x() - size.width() / 2;
    const int centredY = icon.center().y() - size.height() / 2;
    const int below = icon.bottom() + 1 + kGap;
    const int above = icon.top() - kGap - size.height();
    if (icon.bottom() < available.top()) { // a panel along the top
        return {centredX, below};
    }
    if (icon.top() > available.bottom()) { // a panel along the bottom
        return {centredX, above};
    }
    if (icon.right() < available.left()) { // a panel on the left
        return {icon.right() + 1 + kGap, centredY};
    }
    if (icon.left() > available.right()) { // a panel on the right
        return {icon.left() - kGap - size.width(), centredY};
    }
    // The icon lies inside the free area (a floating tray, or a panel that reserves no space):
    // open towards the larger part of the screen.
    return {centredX, icon.center().y() < available.center().y() ? below : above};
}

QPoint atPointer(QSize size, QPoint pointer, const QRect& available) {
    QPoint topLeft = pointer;
    if (pointer.x() + size.width() > available.right() + 1) {
        topLeft.setX(pointer.x() - size.width());
    }
    if (pointer.y() + size.height() > available.bottom() + 1) {
        topLeft.setY(pointer.y() - size.height());
    }
    return topLeft;
}

} // namespace

QPoint popoverPosition(QSize size, const std::optional<QRect>& trayIcon, QPoint pointer,
                       const QRect& available) {
    const bool iconKnown = trayIcon && trayIcon->isValid() && !trayIcon->isEmpty();
    const QPoint topLeft =
        iconKnown ? besideIcon(size, *trayIcon, available) : atPointer(size, pointer, available);
    return clampedInto(topLeft, size, available);
}

QPoint windowPosition(QSize size, const QRect& available) {
    const QPoint centred(available.left() + (available.width() - size.width()) / 2,
                         available.top() + (available.height() - size.height()) / 2);
    return clampedInto(centred, size, available);
}

} // namespace mirelo
