// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QIcon>

class QSystemTrayIcon;

namespace mirelo {

// The program's icon: the installed one from the icon theme, else the copy built into the
// program. The program's windows and the drag card show it.
QIcon applicationIcon();

// The tray's icon: the monochrome one (`<desktop id>-symbolic`, from the icon theme, else the
// copy built into the program) in `text`, the colour of the panel's text, so that it shows on a
// light and on a dark panel. Where the icon theme recolours symbolic icons itself, its colour
// stays.
QIcon trayIcon(const QColor& text);

// Shows trayIcon() in `tray`, in the application palette's window text colour, and again in the
// new colour whenever the palette changes (a desktop switching between light and dark).
void showTrayIcon(QSystemTrayIcon& tray);

// `source` in `color` wherever it comes out in `drawnIn`, the one colour it was drawn with: each
// pixel takes `color` and keeps its coverage. Pixels the icon theme recoloured stay as they are.
QIcon recolouredIcon(const QIcon& source, const QColor& drawnIn, const QColor& color);

} // namespace mirelo
