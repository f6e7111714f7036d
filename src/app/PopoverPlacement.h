// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

namespace mirelo {

// Where the popover's top-left corner goes, in global coordinates, so that the whole popover lies
// inside `available` (the area of `screen` without panels):
// - next to the tray icon's geometry, on the side facing the free area (below an icon in a top
//   panel, above one in a bottom panel, beside one in a side panel), centred on the icon;
// - next to `click` the same way when the tray host gives no geometry but says where it was
//   clicked (a StatusNotifierItem host), the click standing for an icon of the usual size
//   around it;
// - knowing neither, in the corner of the free area at the panel's end: top right under a top
//   panel, bottom right over a bottom or right panel, bottom left beside a left panel. Where the
//   screen shows no panel (a compositor that does not tell X11 programs about its bar), bottom
//   right, a panel's height away from the edges so as not to cover a bar there.
QPoint popoverPosition(QSize size, const std::optional<QRect>& trayIcon,
                       const std::optional<QPoint>& click, const QRect& screen,
                       const QRect& available);

// Where the popover goes when it opens as an ordinary window: centred in `available`, its
// top-left corner inside.
QPoint windowPosition(QSize size, const QRect& available);

// A screen as the program sees it (geometry in device-independent pixels) and how many of the
// display's pixels make one of those.
struct ScreenScale {
    QRect geometry;
    double pixelRatio = 1;
};

// A point a tray host gives in the display's own pixels (X11 root coordinates) in the program's
// global coordinates: each screen keeps its top-left corner and is `pixelRatio` times smaller.
// A point on no screen is taken as it is.
QPoint fromDisplayPixels(QPoint pixels, const std::vector<ScreenScale>& screens);

} // namespace mirelo
