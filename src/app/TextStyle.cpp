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

// A label drawn in its window's text colour at its level of prominence. The colour is set on the
// label itself, so it is worked out again whenever the palette around it changes (a switch
// between light and dark).
class ForegroundLabel final : public QLabel {
public:
    ForegroundLabel(const QString& text, Foreground foreground, QWidget* parent)
        : QLabel(text, parent), foreground_(foreground) {
        // Inside a button a label would take the button's text role and miss the colour set here.
        setForegroundRole(QPalette::WindowText);
        recolour();
    }

protected:
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::PaletteChange) {
            recolour();
        }
    }

private:
    void recolour() {
        const QPalette around =
            parentWidget() != nullptr ? parentWidget()->palette() : QApplication::palette();
        const QColor wanted = foregroundColor(around, foreground_);
        if (palette().color(QPalette::WindowText) == wanted &&
            (palette().resolveMask() & (1ULL << QPalette::WindowText)) != 0) {
            return;
        }
        QPalette own = palette();
        own.setColor(QPalette::WindowText, wanted);
        setPalette(own);
    }

    Foreground foreground_;
};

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
    auto* label = new ForegroundLabel(text, foreground, parent);
    label->setObjectName(objectName);
    label->setFont(fontFor(style));
    label->setTextFormat(Qt::PlainText); // codes, sources and status lines are data, not markup
    return label;
}

} // namespace mirelo
