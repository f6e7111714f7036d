// SPDX-License-Identifier: MIT
#include "app/PopoverPlacement.h"

#include <algorithm>

namespace mirelo {
namespace {

// A little air between the icon and the popover.
constexpr int kGap = 4;
// Where the tray gives no geometry, the click's pointer stands for an icon of the usual size
// around it, so that the popover neither covers the icon nor takes the next click on it.
constexpr int kPointerIconHalf = 12;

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

} // namespace

QPoint popoverPosition(QSize size, const std::optional<QRect>& trayIcon, QPoint pointer,
                       const QRect& available) {
    const bool iconKnown = trayIcon && trayIcon->isValid() && !trayIcon->isEmpty();
    const QRect icon = iconKnown ? *trayIcon
                                 : QRect(pointer - QPoint(kPointerIconHalf, kPointerIconHalf),
                                         QSize(2 * kPointerIconHalf + 1, 2 * kPointerIconHalf + 1));
    return clampedInto(besideIcon(size, icon, available), size, available);
}

QPoint windowPosition(QSize size, const QRect& available) {
    const QPoint centred(available.left() + (available.width() - size.width()) / 2,
                         available.top() + (available.height() - size.height()) / 2);
    return clampedInto(centred, size, available);
}

} // namespace mirelo
