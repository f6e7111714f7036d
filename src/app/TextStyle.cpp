// SPDX-License-Identifier: MIT
#include "app/TextStyle.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPalette>

#include <array>

namespace mirelo {
namespace {

struct StyleMetrics {
    double scale; // relative to the desktop's general font
    QFont::Weight weight;
};

// The proportions of the styles the popover was designed with (a 13-point body text, 11 for
// subheadlines, 10 for captions, 15 for the third title level), applied to the desktop's font.
constexpr std::array<StyleMetrics, 5> kStyles{{
    {1.0, QFont::Normal},         // Body
    {1.0, QFont::DemiBold},       // Headline
    {11.0 / 13.0, QFont::Normal}, // Subheadline
    {10.0 / 13.0, QFont::Normal}, // Caption
    {15.0 / 13.0, QFont::Normal}, // Title3
}};

// Text alpha over the window colour, after the usual label colour levels of desktop toolkits.
constexpr float kSecondaryAlpha = 0.62F;
constexpr float kTertiaryAlpha = 0.42F;

QFont scaled(QFont font, TextStyle style) {
    const StyleMetrics& metrics = kStyles.at(static_cast<size_t>(style));
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * metrics.scale);
    } else {
        font.setPixelSize(qRound(font.pixelSize() * metrics.scale));
    }
    font.setWeight(metrics.weight);
    return font;
}

} // namespace

QFont fontFor(TextStyle style) {
    return scaled(QApplication::font(), style);
}

QFont monospacedFontFor(TextStyle style) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QFont general = QApplication::font();
    // Sized from the general font, not the fixed one, so that codes line up with the other text.
    if (general.pointSizeF() > 0) {
        font.setPointSizeF(general.pointSizeF());
    } else {
        font.setPixelSize(general.pixelSize());
    }
    font.setStyleHint(QFont::Monospace);
    return scaled(font, style);
}

QColor foregroundColor(const QPalette& palette, Foreground foreground) {
    QColor color = palette.color(QPalette::WindowText);
    switch (foreground) {
    case Foreground::Primary:
        break;
    case Foreground::Secondary:
        color.setAlphaF(kSecondaryAlpha);
        break;
    case Foreground::Tertiary:
        color.setAlphaF(kTertiaryAlpha);
        break;
    }
    return color;
}

QLabel* makeLabel(const QString& text, TextStyle style, Foreground foreground,
                  const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setFont(fontFor(style));
    label->setTextFormat(Qt::PlainText); // codes, sources and status lines are data, not markup
    // Inside a button a label would take the button's text role and miss the colour set here.
    label->setForegroundRole(QPalette::WindowText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, foregroundColor(palette, foreground));
    label->setPalette(palette);
    return label;
}

} // namespace mirelo
