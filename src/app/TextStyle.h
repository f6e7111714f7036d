// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>

class QLabel;
class QPalette;
class QString;
class QWidget;

namespace mirelo {

// The handful of text styles the popover uses, sized from the desktop's own font so that the
// popover follows the user's font settings.
enum class TextStyle { Body, Headline, Subheadline, Caption, Title3 };

// How prominent a text is: primary for content, secondary for labels and glyphs, tertiary for
// the least important lines.
enum class Foreground { Primary, Secondary, Tertiary };

QFont fontFor(TextStyle style);
// The desktop's fixed-width font at the given style's size.
QFont monospacedFontFor(TextStyle style);
QColor foregroundColor(const QPalette& palette, Foreground foreground);

// A label with the given text, style and foreground, named for tests to find. It keeps its level
// of foreground when the palette changes (light to dark and back).
QLabel* makeLabel(const QString& text, TextStyle style, Foreground foreground,
                  const QString& objectName, QWidget* parent);

} // namespace mirelo
