// SPDX-License-Identifier: MIT
// The popover and the setup card in the dark scheme: every text, control and edge stands out
// from a dark background, also in windows that were open when the desktop switched.
#include "app/ColorSchemePalette.h"
#include "app/Popover.h"
#include "app/PreferencesWindow.h"
#include "setup/DragPanelContent.h"

#include "ViewTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace mirelo::test {
namespace {

double luminance(QRgb rgb) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The most frequent colour in an area of the picture: the background the rest is drawn on.
QRgb background(const QImage& image, const QRect& area) {
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++counts[image.pixel(x, y) | 0xff000000U];
        }
    }
    return std::ranges::max_element(counts, {}, [](const auto& entry) { return entry.second; })
        ->first;
}

// How far the drawing in an area stands out from its background: the strongest contrast of
// any pixel against the most frequent colour (full stems of a glyph reach the text's colour).
double contrastIn(const QImage& image, const QRect& area) {
    const QRect inside = area.intersected(image.rect());
    const QRgb ground = background(image, inside);
    double strongest = 1;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            strongest = std::max(strongest, contrast(image.pixel(x, y) | 0xff000000U, ground));
        }
    }
    return strongest;
}

QRect areaOf(const QWidget& widget, const QWidget& in) {
    return QRect(widget.mapTo(&in, QPoint(0, 0)), widget.size());
}

// The contrasts asked of text: 7:1 for content, 4.5:1 for labels, 3:1 for the least important.
constexpr double kPrimary = 7;
constexpr double kSecondary = 4.5;
constexpr double kTertiary = 3;

class DarkSchemeTest : public ViewTest {
protected:
    void TearDown() override { applyColorScheme(ColorScheme::Light); }
};

TEST_F(DarkSchemeTest, PopoverOpenWhenTheDesktopTurnsDarkKeepsEveryPartLegible) {
    start(true);
    state->addOTP("739204", "Notification");
    advance(48);
    state->addOTP("482913", "Notification");
    advance(12);
    // Built and shown in the light scheme, as at a start before the desktop's answer came.
    Popover popover(state, sim.workspace);
    popover.popUp(std::nullopt, std::nullopt);
    settle();
    ASSERT_FALSE(isDark(popover.palette()));

    applyColorScheme(ColorScheme::Dark);
    settle();
    ASSERT_TRUE(isDark(popover.palette()));
    const QImage image = popover.grab().toImage();
    EXPECT_LT(luminance(background(image, image.rect())), 0.05) << "a dark window";

    struct Part {
        const char* name;
        double least;
    };
    const Part kParts[] = {
        {"title", kPrimary},
        {"code", kPrimary},
        {"sourceLine", kSecondary},
        {"recentCodesHeading", kSecondary},
        {"launchAtLoginCheckbox", kSecondary},
        {"quitButton", kPrimary},
        {"copyGlyph", kTertiary},
        {"monitoringSwitch", kTertiary}, // the white knob on the track
    };
    for (const auto& part : kParts) {
        SCOPED_TRACE(part.name);
        const auto* widget = find(popover, part.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_GE(contrastIn(image, areaOf(*widget, popover)), part.least);
    }
    // The hairline edge of the popup.
    EXPECT_GE(contrast(image.pixel(0, image.height() / 2), image.pixel(4, image.height() / 2)),
              1.5);

    // And back, when the desktop turns light again.
    applyColorScheme(ColorScheme::Light);
    settle();
    const QImage light = popover.grab().toImage();
    EXPECT_GT(luminance(background(light, light.rect())), 0.7);
    EXPECT_GE(contrastIn(light, areaOf(*find(popover, "code"), popover)), kPrimary);
}

TEST_F(DarkSchemeTest, EmptyAndPermissionPanelsAreLegible) {
    struct Case {
        const char* name;
        bool trusted;
        std::vector<std::pair<const char*, double>> parts;
    };
    const Case kCases[] = {
        {"no codes yet", true, {{"emptyMessage", kSecondary}, {"statusLine", kTertiary}}},
        {"permission needed",
         false,
         {{"permissionTitle", kSecondary},
          {"permissionExplanation", kTertiary},
          {"openSettingsButton", kSecondary}}},
    };
    applyColorScheme(ColorScheme::Dark);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        start(c.trusted);
        Popover popover(state, sim.workspace);
        popover.popUp(std::nullopt, std::nullopt);
        settle();
        const QImage image = popover.grab().toImage();
        for (const auto& [name, least] : c.parts) {
            SCOPED_TRACE(name);
            const auto* widget = find(popover, name);
            ASSERT_NE(widget, nullptr);
            EXPECT_GE(contrastIn(image, areaOf(*widget, popover)), least);
        }
    }
}

TEST_F(DarkSchemeTest, SetupCardIsDarkAndItsTextsStandOutEvenOverAWhiteWindow) {
    applyColorScheme(ColorScheme::Dark);
    DragPanelContent card(QUrl(QStringLiteral("file:///usr/share/applications/mirelo.desktop")));
    card.resize(440, 100);
    card.show();
    settle();
    // The card is translucent: over white, the worst case for a dark card.
    QImage image(card.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    card.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_LT(luminance(image.pixel(card.width() / 2, 6)), 0.1) << "a dark card";
    for (const char* name : {"instruction", "rowLabel"}) {
        SCOPED_TRACE(name);
        EXPECT_GE(contrastIn(image, areaOf(*find(card, name), card)), kSecondary);
    }
}

TEST_F(DarkSchemeTest, PreferencesWindowIsDarkAndEveryTextStandsOut) {
    applyColorScheme(ColorScheme::Dark);
    start(true);
    for (const char* application : {"Chat", "Calendar"}) {
        state->noteApplicationSeen(application);
    }
    state->setApplicationIgnored("Chat", true);
    state->setClearClipboardAfter(30);
    PreferencesWindow window(state);
    window.present();
    window.resize(window.sizeHint());
    settle();
    const QImage image = window.grab().toImage();
    EXPECT_LT(luminance(background(image, image.rect())), 0.1) << "a dark window";
    int checked = 0;
    for (const auto* box : window.findChildren<QCheckBox*>()) {
        if (box->isVisible() && box->isEnabled() && !box->text().isEmpty()) {
            SCOPED_TRACE(box->text().toStdString());
            EXPECT_GE(contrastIn(image, areaOf(*box, window)), kSecondary);
            ++checked;
        }
    }
    for (const auto* label : window.findChildren<QLabel*>()) {
        if (label->isVisible() && !label->text().isEmpty()) {
            SCOPED_TRACE(label->text().toStdString());
            EXPECT_GE(contrastIn(image, areaOf(*label, window)), kTertiary);
            ++checked;
        }
    }
    EXPECT_GT(checked, 4);
}

} // namespace
} // namespace mirelo::test
