// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace mirelo {

// Where the popover's top-left corner goes, in global coordinates, so that the whole popover lies
// inside `available` (the screen's area without panels):
// - next to the tray icon's geometry, on the side facing the free area (below an icon in a top
//   panel, above one in a bottom panel, beside one in a side panel), centred on the icon;
// - next to `pointer` the same way when the tray host gives no geometry (a StatusNotifierItem
//   host), the pointer standing for an icon of the usual size around it.
QPoint popoverPosition(QSize size, const std::optional<QRect>& trayIcon, QPoint pointer,
                       const QRect& available);

// Where the popover goes when it opens as an ordinary window: centred in `available`, its
// top-left corner inside.
QPoint windowPosition(QSize size, const QRect& available);

} // namespace mirelo
