// SPDX-License-Identifier: MIT
#include "app/ColorSchemePalette.h"

#include <QApplication>

namespace mirelo {
namespace {

void setTexts(QPalette& palette, QPalette::ColorGroup group, const QColor& color) {
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(group, role, color);
    }
}

// Neutral greys, text near white. Fields and controls are a step lighter than the window, as
// dark desktop themes draw them, so that a check box's square stands out from the window.
QPalette darkPalette() {
    const QColor window(0x30, 0x30, 0x30);
    const QColor text(0xf0, 0xf0, 0xf0);
    const QColor button(0x3c, 0x3c, 0x3c);
    QPalette palette(text, button, button.lighter(130), button.darker(170), button.darker(125),
                     text, Qt::white, QColor(0x3a, 0x3a, 0x3a), window);
    palette.setColor(QPalette::Midlight, button.lighter(115));
    palette.setColor(QPalette::Shadow, QColor(0x10, 0x10, 0x10));
    palette.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
    // White text on it keeps a contrast above 4.5:1.
    palette.setColor(QPalette::Highlight, QColor(0x2a, 0x76, 0xc6));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0x6c, 0xb4, 0xff));
    palette.setColor(QPalette::LinkVisited, QColor(0xb8, 0x94, 0xea));
    palette.setColor(QPalette::ToolTipBase, button);
    palette.setColor(QPalette::ToolTipText, text);
    QColor placeholder = text;
    placeholder.setAlphaF(0.5F);
    palette.setColor(QPalette::PlaceholderText, placeholder);

    setTexts(palette, QPalette::Disabled, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x50, 0x50, 0x50));
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, QColor(0xa0, 0xa0, 0xa0));
    return palette;
}

// The light grey palette of Qt's Fusion style, for a dark desktop theme under a light scheme.
QPalette lightPalette() {
    QPalette palette(QColor(0xef, 0xef, 0xef));
    palette.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

} // namespace

bool isDark(const QPalette& palette) {
    return palette.color(QPalette::Window).lightnessF() <
           palette.color(QPalette::WindowText).lightnessF();
}

QPalette paletteFor(ColorScheme scheme, const QPalette& platform) {
    const bool dark = scheme == ColorScheme::Dark;
    if (isDark(platform) == dark) {
        return platform;
    }
    return dark ? darkPalette() : lightPalette();
}

void applyColorScheme(ColorScheme scheme) {
    // A palette that sets no colour takes every one from the desktop theme (or the style): the
    // theme's palette, which keeps following the theme.
    QApplication::setPalette(QPalette());
    const QPalette platform = QApplication::palette();
    if (isDark(platform) != (scheme == ColorScheme::Dark)) {
        QApplication::setPalette(paletteFor(scheme, platform));
    }
}

void followColorScheme(ColorSchemeSource& source) {
    source.onChange([](ColorScheme scheme) { applyColorScheme(scheme); });
    applyColorScheme(source.colorScheme());
}

} // namespace mirelo
