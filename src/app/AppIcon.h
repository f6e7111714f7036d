// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QIcon>

#include <initializer_list>
#include <vector>

namespace mirelo {

// The program's icon: the installed one from the icon theme, else the copy built into the
// program. The program's windows and the drag card show it.
QIcon applicationIcon();

// The tray's icon: the program's full-colour icon. Whoever draws the tray, the panel's colour is
// not the program's to know (a StatusNotifierItem host draws the picture on its own background,
// an XEmbed tray shows it through a transparent window), and a host may not recolour a
// monochrome icon at all (swaybar draws a symbolic icon in the colour of its file). The blue field
// stands out from a black panel and from a white one alike, and so does its white ellipsis from
// the field.
QIcon trayIcon();

// One picture of an icon as a StatusNotifierItem host takes it: its size and its pixels as
// ARGB32 in network byte order (big-endian), row by row, not premultiplied.
struct IconPixels {
    int width = 0;
    int height = 0;
    QByteArray argb;
};

// `icon` at each of `sizes` (square, in pixels); sizes the icon cannot draw are left out.
std::vector<IconPixels> iconPixels(const QIcon& icon, std::initializer_list<int> sizes);

} // namespace mirelo
