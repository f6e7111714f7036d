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

constexpr qint64 kReopenGuardMs = 300;

} // namespace

Popover::Popover(std::shared_ptr<AppState> state, Workspace& workspace)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("popover"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    menu_ = new MireloMenu(std::move(state), workspace, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetNoConstraint); // sized by fitToContent()
    layout->addWidget(menu_);
    fitToContent();
}

void Popover::popUp(const std::optional<QRect>& trayIcon) {
    trayIcon_ = trayIcon;
    closingClickOnIcon_ = false;
    pointer_ = QCursor::pos();
    menu_->appear();
    fitToContent();
    place();
    show();
    raise();
    activateWindow();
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
    if (isVisible()) {
        place();
    }
}

void Popover::place() {
    const QPoint anchor = trayIcon_ ? trayIcon_->center() : pointer_;
    const QScreen* screen = QGuiApplication::screenAt(anchor);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return;
    }
    move(popoverPosition(size(), trayIcon_, pointer_, screen->availableGeometry()));
}

void Popover::paintEvent(QPaintEvent* /*event*/) {
    // A hairline edge, since a popup has no frame of its own.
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
    // A popup sees the click outside it that closes it.
    const QPoint global = event->globalPosition().toPoint();
    closingClickOnIcon_ =
        !rect().contains(event->position().toPoint()) && trayIcon_ && trayIcon_->contains(global);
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
