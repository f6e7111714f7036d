// SPDX-License-Identifier: MIT
#include "app/Popover.h"

#include "app/MireloMenu.h"
#include "app/PopoverPlacement.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace mirelo {
namespace {

// Long enough for a tray host that reports the click over the bus once the button is released.
constexpr qint64 kReopenGuardMs = 500;
constexpr Qt::WindowFlags kPopupFlags = Qt::Popup | Qt::FramelessWindowHint;

} // namespace

Popover::Popover(std::shared_ptr<AppState> state, Workspace& workspace)
    : QWidget(nullptr, kPopupFlags) {
    setObjectName(QStringLiteral("popover"));
    setWindowTitle(tr("Mirelo"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    menu_ = new MireloMenu(std::move(state), workspace, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetNoConstraint); // sized by fitToContent()
    layout->addWidget(menu_);
    fitToContent();
}

void Popover::popUp(const std::optional<QRect>& trayIcon, const std::optional<QPoint>& click) {
    setWindowKind(kPopupFlags);
    trayIcon_ = trayIcon;
    click_ = click;
    closingClickOnIcon_ = false;
    menu_->appear();
    fitToContent();
    place();
    show();
    raise();
    activateWindow();
}

void Popover::showAsWindow() {
    if (isVisible() && isWindow()) {
        raise();
        activateWindow();
        return;
    }
    setWindowKind(Qt::Window);
    trayIcon_.reset();
    menu_->appear();
    fitToContent();
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen != nullptr) {
        move(windowPosition(size(), screen->availableGeometry()));
    }
    show();
    raise();
    activateWindow();
}

void Popover::setWindowKind(Qt::WindowFlags flags) {
    if (windowFlags() == flags) {
        return;
    }
    // A new kind of window is a new native window: the old one goes first.
    hide();
    setWindowFlags(flags);
}

bool Popover::justClosedByIconClick() const {
    return closingClickOnIcon_ && closed_.isValid() && closed_.elapsed() < kReopenGuardMs;
}

bool Popover::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // The content changed size (codes came or went, the panel was swapped): follow it.
    if (event->type() == QEvent::LayoutRequest) {
        fitToContent();
    }
    return handled;
}

void Popover::fitToContent() {
    // The height is asked for the fixed width, so that wrapped text gets the lines it needs.
    const int height = menu_->hasHeightForWidth() ? menu_->heightForWidth(MireloMenu::kWidth)
                                                  : menu_->sizeHint().height();
    const QSize size(MireloMenu::kWidth, height);
    if (size == this->size() && minimumSize() == size) {
        return;
    }
    setFixedSize(size);
    // A window stays where it is (or where the user moved it); a popup follows its anchor.
    if (isVisible() && !isWindow()) {
        place();
    }
}

void Popover::place() {
    // The screen the icon is on; knowing nothing of the icon, the one the panel is most likely on.
    const QScreen* screen = trayIcon_ ? QGuiApplication::screenAt(trayIcon_->center())
                            : click_  ? QGuiApplication::screenAt(*click_)
                                      : nullptr;
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return;
    }
    move(popoverPosition(size(), trayIcon_, click_, screen->geometry(),
                         screen->availableGeometry()));
}

void Popover::paintEvent(QPaintEvent* /*event*/) {
    // A hairline edge, since a popup has no frame of its own.
    if (isWindow()) {
        return;
    }
    QPainter painter(this);
    QColor edge = palette().color(QPalette::WindowText);
    edge.setAlphaF(0.22F);
    painter.setPen(edge);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void Popover::hideEvent(QHideEvent* event) {
    closed_.start();
    QWidget::hideEvent(event);
}

void Popover::mousePressEvent(QMouseEvent* event) {
    // A popup sees the click outside it that closes it. Where the tray gives no geometry (a
    // StatusNotifierItem host), the click cannot be placed; an activation of the icon right
    // after it can only come from that same click.
    const QPoint global = event->globalPosition().toPoint();
    closingClickOnIcon_ = !isWindow() && !rect().contains(event->position().toPoint()) &&
                          (!trayIcon_ || trayIcon_->contains(global));
    QWidget::mousePressEvent(event);
}

void Popover::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace mirelo
