// SPDX-License-Identifier: MIT
#include "app/AppIcon.h"

#include "platform/linux/desktop/DesktopEntry.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QSystemTrayIcon>

#include <cstdlib>

namespace mirelo {
namespace {

// The colour the monochrome icon's file is drawn in (its ColorScheme-Text default).
constexpr QRgb kSymbolicDrawnIn = 0x2e3436;

QString desktopId() {
    return QString::fromUtf8(kDesktopId.data(), static_cast<qsizetype>(kDesktopId.size()));
}

// Whether `image` is still in `color`, judged by its first fully covered pixel (the edges blend
// with the background and say nothing).
bool stillIn(const QImage& image, const QColor& color) {
    constexpr int kTolerance = 2;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 255) {
                return std::abs(qRed(pixel) - color.red()) <= kTolerance &&
                       std::abs(qGreen(pixel) - color.green()) <= kTolerance &&
                       std::abs(qBlue(pixel) - color.blue()) <= kTolerance;
            }
        }
    }
    return false;
}

// Draws the source icon and paints its drawing colour over in another, at whatever size and
// pixel density the tray asks for.
class RecolouredIconEngine final : public QIconEngine {
public:
    RecolouredIconEngine(QIcon source, QColor drawnIn, QColor color)
        : source_(std::move(source)), drawnIn_(drawnIn), color_(color) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio =
            painter->device() != nullptr ? painter->device()->devicePixelRatioF() : qreal(1);
        painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1);
    }
    // `size` in device pixels, as QIcon asks for it.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        QPixmap drawn = source_.pixmap(size, mode, state);
        drawn.setDevicePixelRatio(scale);
        QImage image = drawn.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (mode == QIcon::Disabled || !stillIn(image, drawnIn_)) {
            return drawn;
        }
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(QRect(QPoint(0, 0), image.size()), color_);
        painter.end();
        QPixmap recoloured = QPixmap::fromImage(image);
        recoloured.setDevicePixelRatio(scale);
        return recoloured;
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return source_.actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return source_.availableSizes(mode, state);
    }
    QString key() const override { return QStringLiteral("mirelo-recoloured"); }
    QIconEngine* clone() const override { return new RecolouredIconEngine(*this); }

private:
    QIcon source_;
    QColor drawnIn_;
    QColor color_;
};

// Keeps the tray's icon in the palette's text colour: watches the application for palette
// changes. A child of the tray icon, so it goes with it.
class TrayIconColour final : public QObject {
public:
    explicit TrayIconColour(QSystemTrayIcon& tray) : QObject(&tray), tray_(tray) {
        QCoreApplication::instance()->installEventFilter(this);
        update();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ApplicationPaletteChange &&
            watched == QCoreApplication::instance()) {
            update();
        }
        return false;
    }

private:
    void update() {
        tray_.setIcon(trayIcon(QGuiApplication::palette().color(QPalette::WindowText)));
    }

    QSystemTrayIcon& tray_;
};

} // namespace

QIcon applicationIcon() {
    const QString name = desktopId();
    return QIcon::fromTheme(name, QIcon(QStringLiteral(":/mirelo/icons/%1.svg").arg(name)));
}

QIcon trayIcon(const QColor& text) {
    const QString name = desktopId() + QStringLiteral("-symbolic");
    const QIcon symbolic =
        QIcon::fromTheme(name, QIcon(QStringLiteral(":/mirelo/icons/%1.svg").arg(name)));
    return recolouredIcon(symbolic, QColor::fromRgb(kSymbolicDrawnIn), text);
}

void showTrayIcon(QSystemTrayIcon& tray) {
    new TrayIconColour(tray);
}

QIcon recolouredIcon(const QIcon& source, const QColor& drawnIn, const QColor& color) {
    return QIcon(new RecolouredIconEngine(source, drawnIn, color));
}

} // namespace mirelo
