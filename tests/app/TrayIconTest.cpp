// SPDX-License-Identifier: MIT
// The tray's monochrome icon shows in the panel's text colour, on light and dark panels alike,
// however the tray draws it; a colour the icon theme gave it stays.
#include "app/AppIcon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <set>

namespace mirelo {
namespace {

// The colours of the fully covered pixels.
std::set<QRgb> opaqueColours(const QImage& image) {
    std::set<QRgb> colours;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(argb.pixel(x, y)) == 255) {
                colours.insert(argb.pixel(x, y));
            }
        }
    }
    return colours;
}

QIcon filledIcon(const QColor& color) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(4, 4, 8, 8, color);
    painter.end();
    return QIcon(pixmap);
}

TEST(TrayIcon, TakesThePanelsTextColour) {
    const QColor kTexts[] = {QColor(0x23, 0x26, 0x29), QColor(0xef, 0xf0, 0xf1), QColor(Qt::red)};
    for (const QColor& text : kTexts) {
        SCOPED_TRACE(text.name().toStdString());
        const QIcon icon = trayIcon(text);
        for (const int size : {16, 22, 24, 32, 48}) {
            SCOPED_TRACE(size);
            const QPixmap pixmap = icon.pixmap(size, size);
            ASSERT_EQ(pixmap.size(), QSize(size, size));
            EXPECT_EQ(opaqueColours(pixmap.toImage()), std::set<QRgb>{text.rgb()});
        }
        // At twice the pixel density, and painted the way a tray paints it.
        const QPixmap dense = icon.pixmap(QSize(22, 22), 2.0);
        EXPECT_EQ(dense.size(), QSize(44, 44));
        EXPECT_EQ(opaqueColours(dense.toImage()), std::set<QRgb>{text.rgb()});
        QImage painted(22, 22, QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::transparent);
        QPainter painter(&painted);
        icon.paint(&painter, painted.rect());
        painter.end();
        EXPECT_EQ(opaqueColours(painted), std::set<QRgb>{text.rgb()});
    }
}

TEST(TrayIcon, RecolouringLeavesAColourTheThemeGave) {
    const QColor drawnIn(0x2e, 0x34, 0x36);
    EXPECT_EQ(opaqueColours(
                  recolouredIcon(filledIcon(drawnIn), drawnIn, Qt::white).pixmap(16, 16).toImage()),
              std::set<QRgb>{QColor(Qt::white).rgb()});
    EXPECT_EQ(opaqueColours(recolouredIcon(filledIcon(QColor(0x31, 0x36, 0x3b)), drawnIn, Qt::white)
                                .pixmap(16, 16)
                                .toImage()),
              std::set<QRgb>{QColor(0x31, 0x36, 0x3b).rgb()});
}

} // namespace
} // namespace mirelo
