// SPDX-License-Identifier: MIT
#pragma once

#include "platform/ColorScheme.h"

#include <QPalette>

namespace mirelo {

// Whether a palette is dark: its window colour darker than its window text.
bool isDark(const QPalette& palette);

// The palette for `scheme`: `platform` (the desktop theme's, or the style's) when it is of that
// scheme already, so that a theme's own colours stay; else a neutral light or dark one.
QPalette paletteFor(ColorScheme scheme, const QPalette& platform);

// Gives the whole application the palette for `scheme`: every window, open or opened later,
// draws in it. In the light scheme on a light desktop theme, the palette is the theme's own, as
// if none had been set. Main thread.
void applyColorScheme(ColorScheme scheme);

// Applies the source's scheme now and again whenever it changes. `source` outlives the
// application's windows.
void followColorScheme(ColorSchemeSource& source);

} // namespace mirelo
