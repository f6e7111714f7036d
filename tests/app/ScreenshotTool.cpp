// SPDX-License-Identifier: MIT
// Renders the popover in its three forms, the Preferences window and the floating card, plain and
// hovered, to PNG files for the documentation, then the popover with codes and the card in the
// dark scheme: mirelo-screenshots <output directory>. scripts/screenshots runs it on Qt's
// offscreen platform. In a language that has a translation (LANG), it renders the popover with
// codes only, as popover-codes-<language>.png.
#include "app/AppIcon.h"
#include "app/ColorSchemePalette.h"
#include "app/Popover.h"
#include "app/PreferencesWindow.h"
#include "app/Translations.h"
#include "platform/sim/SimPlatform.h"
#include "setup/DragPanelContent.h"
#include "setup/DraggableRowView.h"
#include "setup/FloatingPanelWindow.h"
#include "state/AppState.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTextStream>

#include <functional>
#include <memory>

namespace mirelo {
namespace {

void settle() {
    for (int pass = 0; pass < 4; ++pass) {
        QCoreApplication::processEvents();
    }
}

bool save(const QImage& image, const QDir& directory, const QString& name) {
    const QString path = directory.filePath(name);
    if (!image.save(path)) {
        QTextStream(stderr) << "mirelo-screenshots: cannot write " << path << "\n";
        return false;
    }
    QTextStream(stdout) << path << "\n";
    return true;
}

// The popover as it looks once opened, with the state `prepare` sets up.
QImage popover(bool trusted, const std::function<void(SimPlatform&, AppState&)>& prepare) {
    SimPlatform sim;
    sim.accessibility.setTrusted(trusted);
    const auto state = AppState::make(sim.platform());
    prepare(sim, *state);
    Popover popover(state, sim.workspace);
    popover.popUp(std::nullopt, std::nullopt);
    settle();
    return popover.grab().toImage();
}

// The Preferences window with a few applications seen, one of them ignored, and clearing on.
QImage preferences() {
    SimPlatform sim;
    sim.accessibility.setTrusted(true);
    const auto state = AppState::make(sim.platform());
    for (const char* application : {"Thunderbird", "KDE Connect", "Signal", "Firefox"}) {
        state->noteApplicationSeen(application);
    }
    state->setApplicationIgnored("Signal", true);
    state->setClearClipboardAfter(30);
    PreferencesWindow window(state);
    window.present();
    // At its natural size, which the offscreen screen (800x600, halved at twice the density)
    // would otherwise cut down.
    window.resize(window.sizeHint());
    settle();
    return window.grab().toImage();
}

// The floating panel's window, card and shadow as the program draws them, over a stand-in for
// the lower edge of a settings window, so that its translucency and its shadow show.
QImage card(bool hovered) {
    FloatingPanelWindow panel(
        440, 100, QUrl(QStringLiteral("file:///usr/share/applications/mirelo.desktop")));
    QWidget& window = *panel.window();
    window.show();
    if (hovered) {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(panel.content()->row(), &enter);
    }
    settle();

    constexpr int kMargin = 8;
    const qreal ratio = window.devicePixelRatioF();
    QImage image((window.size() + QSize(2 * kMargin, 2 * kMargin)) * ratio,
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    const QRectF backdrop(0, 0, window.width() + 2 * kMargin, window.height() + 2 * kMargin);
    QLinearGradient gradient(backdrop.topLeft(), backdrop.bottomRight());
    gradient.setColorAt(0, QColor(0x5b, 0x7d, 0xb8));
    gradient.setColorAt(1, QColor(0x8e, 0x6a, 0xa8));
    painter.fillRect(backdrop, gradient);
    painter.end();
    window.render(&image, QPoint(kMargin, kMargin), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace
} // namespace mirelo

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const QApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: mirelo-screenshots <output directory>\n";
        return 2;
    }
    QApplication::setWindowIcon(mirelo::applicationIcon());
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << "mirelo-screenshots: cannot make " << out.path() << "\n";
        return 1;
    }
    using mirelo::AppState;
    using mirelo::Seconds;
    using mirelo::SimPlatform;
    QObject translations;
    const QString language = mirelo::installTranslations(translations);
    const QString suffix = language.isEmpty() ? QString() : QLatin1Char('-') + language;
    bool ok = true;
    const auto threeCodes = [](SimPlatform& sim, AppState& state) {
        state.addOTP("739204", "Notification");
        sim.mainLoop.advance(Seconds{48});
        state.addOTP("551902", "Notification");
        sim.mainLoop.advance(Seconds{31});
        state.addOTP("482913", "Notification");
        sim.mainLoop.advance(Seconds{12});
    };
    ok &= mirelo::save(mirelo::popover(true, threeCodes), out,
                       QStringLiteral("popover-codes%1.png").arg(suffix));
    if (!language.isEmpty()) {
        return ok ? 0 : 1;
    }
    ok &= mirelo::save(mirelo::popover(true, [](SimPlatform&, AppState&) {}), out,
                       QStringLiteral("popover-empty.png"));
    ok &= mirelo::save(mirelo::popover(false, [](SimPlatform&, AppState&) {}), out,
                       QStringLiteral("popover-permission.png"));
    ok &= mirelo::save(mirelo::preferences(), out, QStringLiteral("preferences.png"));
    ok &= mirelo::save(mirelo::card(false), out, QStringLiteral("setup-card.png"));
    ok &= mirelo::save(mirelo::card(true), out, QStringLiteral("setup-card-hover.png"));

    mirelo::applyColorScheme(mirelo::ColorScheme::Dark);
    ok &= mirelo::save(mirelo::popover(true, threeCodes), out,
                       QStringLiteral("popover-codes-dark.png"));
    ok &= mirelo::save(mirelo::card(false), out, QStringLiteral("setup-card-dark.png"));
    return ok ? 0 : 1;
}
