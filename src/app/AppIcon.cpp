// SPDX-License-Identifier: MIT
#include "app/AppIcon.h"

#include "platform/linux/desktop/DesktopEntry.h"

#include <QImage>
#include <QPixmap>

namespace mirelo {

// kDesktopId is passed with an explicit length, as its data need not be NUL-terminated. If the
// theme has no icon of that name, the built-in resource :/mirelo/icons/<id>.svg is used.
QIcon applicationIcon() {
    const QString name =
        QString::fromUtf8(kDesktopId.data(), static_cast<qsizetype>(kDesktopId.size()));
    return QIcon::fromTheme(name, QIcon(QStringLiteral(":/mirelo/icons/%1.svg").arg(name)));
}

QIcon trayIcon() {
    return applicationIcon();
}

std::vector<IconPixels> iconPixels(const QIcon& icon, std::initializer_list<int> sizes) {
    std::vector<IconPixels> pictures;
    for (const int size : sizes) {
        // Format_ARGB32 is not premultiplied, as IconPixels requires. The pixmap may be smaller
        // than asked, so width and height come from the image.
        const QImage image =
            icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
        // A size the icon cannot draw yields a null image and is skipped, so the result can hold
        // fewer pictures than `sizes`.
        if (image.isNull()) {
            continue;
        }
        IconPixels picture{image.width(), image.height(), {}};
        // Four bytes per pixel: a 22×22 picture takes 1936 bytes.
        picture.argb.reserve(static_cast<qsizetype>(image.width()) * image.height() * 4);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // Alpha, red, green, blue in that order is ARGB32 in big-endian byte order,
                // whatever the host's endianness.
                for (const int channel :
                     {qAlpha(pixel), qRed(pixel), qGreen(pixel), qBlue(pixel)}) {
                    picture.argb.append(static_cast<char>(channel));
                }
            }
        }
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

} // namespace mirelo
