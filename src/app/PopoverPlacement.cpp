// SPDX-License-Identifier: MIT
#include "app/PopoverPlacement.h"

#include <algorithm>
#include <cmath>

namespace mirelo {
namespace {

// A little air between the icon and the popover.
constexpr int kGap = 4;
// Where the tray gives no geometry, the click stands for an icon of the usual size around it, so
// that the popover neither covers the icon nor takes the next click on it.
constexpr int kClickIconHalf = 12;
// Where nothing says where the panel is, the popover keeps this far from the screen's edges: more
// than the usual panel is high.
constexpr int kUnknownPanelMargin = 32;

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

QPoint inPanelCorner(QSize size, const QRect& screen, const QRect& available) {
    const int right = available.right() + 1 - kGap - size.width();
    const int bottom = available.bottom() + 1 - kGap - size.height();
    if (available.top() > screen.top()) {
        return {right, available.top() + kGap};
    }
    if (available.bottom() < screen.bottom() || available.right() < screen.right()) {
        return {right, bottom};
    }
    if (available.left() > screen.left()) {
        return {available.left() + kGap, bottom};
    }
    return {available.right() + 1 - kUnknownPanelMargin - size.width(),
            available.bottom() + 1 - kUnknownPanelMargin - size.height()};
}

} // namespace

QPoint popoverPosition(QSize size, const std::optional<QRect>& trayIcon,
                       const std::optional<QPoint>& click, const QRect& screen,
                       const QRect& available) {
    if (trayIcon && trayIcon->isValid() && !trayIcon->isEmpty()) {
        return clampedInto(besideIcon(size, *trayIcon, available), size, available);
    }
    if (click) {
        const QRect icon(*click - QPoint(kClickIconHalf, kClickIconHalf),
                         QSize(2 * kClickIconHalf + 1, 2 * kClickIconHalf + 1));
        return clampedInto(besideIcon(size, icon, available), size, available);
    }
    return clampedInto(inPanelCorner(size, screen, available), size, available);
}

QPoint windowPosition(QSize size, const QRect& available) {
    const QPoint centred(available.left() + (available.width() - size.width()) / 2,
                         available.top() + (available.height() - size.height()) / 2);
    return clampedInto(centred, size, available);
}

QPoint fromDisplayPixels(QPoint pixels, const std::vector<ScreenScale>& screens) {
    for (const ScreenScale& screen : screens) {
        const QPoint origin = screen.geometry.topLeft();
        const QRect inPixels(
            origin,
            QSize(static_cast<int>(std::lround(screen.geometry.width() * screen.pixelRatio)),
                  static_cast<int>(std::lround(screen.geometry.height() * screen.pixelRatio))));
        if (screen.pixelRatio > 0 && inPixels.contains(pixels)) {
            const QPoint offset = pixels - origin;
            return origin + QPoint(static_cast<int>(std::floor(offset.x() / screen.pixelRatio)),
                                   static_cast<int>(std::floor(offset.y() / screen.pixelRatio)));
        }
    }
    return pixels;
}

} // namespace mirelo
