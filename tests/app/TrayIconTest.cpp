// SPDX-License-Identifier: MIT
// The tray's icon stands out from the panel whatever its colour, since the program cannot know it;
// and a StatusNotifierItem host gets its pixels in the byte order the protocol names.
#include "app/AppIcon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace mirelo {
namespace {

// Relative luminance and contrast ratio as WCAG 2 defines them.
double luminance(const QColor& color) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
           0.0722 * linear(color.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The fully covered pixels, by colour.
std::map<QRgb, int> opaqueColours(const QImage& image) {
    std::map<QRgb, int> counts;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(argb.pixel(x, y)) == 255) {
                ++counts[argb.pixel(x, y)];
            }
        }
    }
    return counts;
}

// 3:1, what WCAG asks of the graphics that identify a control.
constexpr double kLegible = 3.0;

TEST(TrayIcon, StandsOutFromDarkAndLightPanels) {
    struct Panel {
        const char* name;
        QColor colour;
        // Whether the icon's main colour itself must stand out, or only its details (the white
        // ellipsis and pencil on a dark grey panel that its blue field comes close to).
        bool byItsMainColour;
    };
    const Panel kPanels[] = {{"black, swaybar's default", QColor(0x00, 0x00, 0x00), true},
                             {"white", QColor(0xff, 0xff, 0xff), true},
                             {"light grey, a light theme's panel", QColor(0xf6, 0xf5, 0xf4), true},
                             {"dark grey, a dark theme's panel", QColor(0x30, 0x30, 0x30), false},
                             {"blue-grey, a dark theme's panel", QColor(0x31, 0x36, 0x3b), false}};
    const QIcon icon = trayIcon();
    // A host that finds a symbolic icon by its name may draw it in its file's one dark colour.
    EXPECT_FALSE(icon.name().endsWith(QStringLiteral("-symbolic")));
    for (const int size : {16, 22, 24, 32, 48}) {
        SCOPED_TRACE(size);
        const QImage image = icon.pixmap(size, size).toImage();
        ASSERT_EQ(image.size(), QSize(size, size));
        const std::map<QRgb, int> colours = opaqueColours(image);
        ASSERT_FALSE(colours.empty());
        const QColor main =
            QColor::fromRgb(std::max_element(colours.begin(), colours.end(), [](auto a, auto b) {
                                return a.second < b.second;
                            })->first);
        int opaque = 0;
        for (const auto& [rgb, count] : colours) {
            opaque += count;
        }
        for (const Panel& panel : kPanels) {
            SCOPED_TRACE(panel.name);
            if (panel.byItsMainColour) {
                EXPECT_GE(contrast(main, panel.colour), kLegible) << main.name().toStdString();
            }
            // Whatever the panel, a good part of the icon stands out from it.
            int standingOut = 0;
            for (const auto& [rgb, count] : colours) {
                if (contrast(QColor::fromRgb(rgb), panel.colour) >= kLegible) {
                    standingOut += count;
                }
            }
            EXPECT_GE(standingOut * 4, opaque) << standingOut << " of " << opaque << " pixels";
        }
    }
}

TEST(TrayIcon, PixelsGoToTheHostAsARGBInNetworkOrder) {
    QImage image(2, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0x25, 0x63, 0xc9, 0xff));
    image.setPixel(1, 0, qRgba(0xff, 0xff, 0xff, 0x80)); // not premultiplied
    image.setPixel(0, 1, qRgba(0, 0, 0, 0));
    image.setPixel(1, 1, qRgba(0x01, 0x02, 0x03, 0xff));
    const std::vector<IconPixels> pictures = iconPixels(QIcon(QPixmap::fromImage(image)), {2});
    ASSERT_EQ(pictures.size(), 1U);
    EXPECT_EQ(pictures[0].width, 2);
    EXPECT_EQ(pictures[0].height, 2);
    EXPECT_EQ(pictures[0].argb, QByteArray::fromHex("ff2563c9"
                                                    "80ffffff"
                                                    "00000000"
                                                    "ff010203"));

    // Each size the tray may ask for, and nothing for an icon that draws nothing.
    const std::vector<IconPixels> sizes = iconPixels(trayIcon(), {16, 22, 32});
    ASSERT_EQ(sizes.size(), 3U);
    EXPECT_EQ(sizes[1].width, 22);
    EXPECT_EQ(sizes[1].argb.size(), 22 * 22 * 4);
    EXPECT_TRUE(iconPixels(QIcon(), {16, 22}).empty());
}

} // namespace
} // namespace mirelo
