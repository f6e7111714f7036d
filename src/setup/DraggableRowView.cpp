// SPDX-License-Identifier: MIT
#include "setup/DraggableRowView.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace mirelo {
namespace {

// White at the given opacity, for the row's fill and hover border.
QColor white(float alpha) {
    QColor color(Qt::white);
    color.setAlphaF(alpha);
    return color;
}

constexpr qreal kCornerRadius = 8;
constexpr int kIconInset = 10; // from the leading edge to the icon, and icon to label

} // namespace

DraggableRowView::DraggableRowView(QUrl applicationFile, QWidget* parent)
    : QWidget(parent), applicationFile_(std::move(applicationFile)) {
    setObjectName(QStringLiteral("draggableRow"));
    // A fixed 48 px height, while the width stretches with the layout.
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::OpenHandCursor);

    icon_ = new QLabel(this);
    icon_->setObjectName(QStringLiteral("rowIcon"));
    icon_->setFixedSize(kIconSize, kIconSize);
    // Asked at the widget's device pixel ratio so the 32 px icon stays sharp on dense screens.
    icon_->setPixmap(
        QApplication::windowIcon().pixmap(QSize(kIconSize, kIconSize), devicePixelRatioF()));
    // Scales whatever pixmap comes back to the label's fixed 32 x 32.
    icon_->setScaledContents(true);

    auto* label = new QLabel(tr("Mirelo"), this);
    label->setObjectName(QStringLiteral("rowLabel"));
    QFont font = label->font();
    font.setPixelSize(14);
    font.setWeight(QFont::DemiBold);
    label->setFont(font);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kIconInset, 0, kIconInset, 0);
    layout->setSpacing(kIconInset);
    layout->addWidget(icon_, 0, Qt::AlignVCenter);
    layout->addWidget(label, 0, Qt::AlignVCenter);
    layout->addStretch(1);
}

QMimeData* DraggableRowView::makeDragData() const {
    // Returned to the caller; mousePressEvent hands it to QDrag, which takes ownership.
    auto* mime = new QMimeData;
    mime->setUrls({applicationFile_});
    return mime;
}

QPixmap DraggableRowView::dragImage() const {
    return QApplication::windowIcon().pixmap(QSize(kDragImageSize, kDragImageSize),
                                             devicePixelRatioF());
}

QRect DraggableRowView::dragFrame() const {
    // The icon is a direct child, so its geometry is already in row coordinates. Example: an icon
    // at (10, 8), 32 x 32, has centre (26, 24) and gives the frame (2, 0, 48, 48).
    const QPointF centre = QRectF(icon_->geometry()).center();
    const double half = kDragImageSize / 2.0;
    return {qRound(centre.x() - half), qRound(centre.y() - half), kDragImageSize, kDragImageSize};
}

void DraggableRowView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = QRectF(rect());
    painter.setPen(Qt::NoPen);
    // 14% white while hovered, 5% otherwise.
    painter.setBrush(white(hovering_ ? 0.14F : 0.05F));
    painter.drawRoundedRect(bounds, kCornerRadius, kCornerRadius);
    if (hovering_) {
        // A 1 px border inside the edge.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(white(0.22F), 1));
        // The half-pixel inset and the radius shortened by 0.5 keep the 1 px line inside the
        // fill's rounded edge.
        painter.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius - 0.5,
                                kCornerRadius - 0.5);
    }
}

void DraggableRowView::enterEvent(QEnterEvent* event) {
    setHovering(true);
    QWidget::enterEvent(event);
}

void DraggableRowView::leaveEvent(QEvent* event) {
    setHovering(false);
    QWidget::leaveEvent(event);
}

void DraggableRowView::setHovering(bool hovering) {
    // Repaints only when the state really changes.
    if (hovering_ == hovering) {
        return;
    }
    hovering_ = hovering;
    update();
}

void DraggableRowView::mousePressEvent(QMouseEvent* event) {
    // Other buttons keep the base class's handling.
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (dragging_) {
        return; // no drag inside a drag, should the running one let a press through
    }
    // The drag starts on the press itself, without waiting for the pointer to move.
    const QPointer<QDrag> drag = new QDrag(this);
    drag->setMimeData(makeDragData());
    drag->setPixmap(dragImage());
    // The hot spot is the press point relative to the image's top-left, so the image starts over
    // the icon. Example: a press at (40, 30) with the frame at (2, 0) gives (38, 30).
    drag->setHotSpot(event->position().toPoint() - dragFrame().topLeft());
    // Other programs may copy the file; inside this program the drag is refused everywhere.
    qApp->installEventFilter(this);
    dragging_ = true;
    // Blocks in a nested event loop until the drop or cancel; copy is both the only allowed action
    // and the default.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    dragging_ = false;
    // Removed as soon as the drag ends, so drags from other sources are not filtered.
    qApp->removeEventFilter(this);
    if (drag) { // unless Qt deleted it already
        drag->deleteLater();
    }
    // Hover is recomputed from where the cursor is now, not from the enter and leave events seen
    // during the drag.
    setHovering(isVisible() && rect().contains(mapFromGlobal(QCursor::pos())));
    // Emitted last, after the flag and filter are reset, so a slot sees the row idle.
    emit dragEnded();
}

bool DraggableRowView::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    // These three types arrive as QDropEvent or a subclass of it, which makes the cast sound.
    if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        // Only drags started by this row are refused; a drag from another source carries another
        // source and passes through.
        if (drop->source() == this) {
            drop->setDropAction(Qt::IgnoreAction);
            drop->ignore();
            // Returning true swallows the event, so no widget of this program sees or accepts the
            // drag.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace mirelo
