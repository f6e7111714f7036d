// SPDX-License-Identifier: MIT
#include "setup/FloatingPanelWindow.h"

#include "platform/linux/windows/XcbPtr.h"
#include "setup/DragPanelContent.h"
#include "setup/DraggableRowView.h"

#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <cstring>

#include <xcb/shape.h>
#include <xcb/xcb.h>

namespace mirelo {
namespace {

// A soft shadow under the card, as a desktop draws one under a floating window. The window is
// translucent and larger than the card by the room the shadow takes, so the card keeps its size
// and its place; frame origins are the card's.
constexpr qreal kShadowBlurRadius = 16;
constexpr int kShadowOffsetY = 4;
constexpr QMargins kShadowRoom(16, 16 - kShadowOffsetY, 16, 16 + kShadowOffsetY);
constexpr int kShadowAlpha = 110; // black at 43 % where the shadow is deepest

QRect primaryScreenFrame() {
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary != nullptr ? primary->geometry() : QRect();
}

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
    const auto cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    const XcbPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
    if (!reply) {
        return XCB_ATOM_NONE;
    }
    return reply->atom;
}

// Puts the window on every workspace, as the desktop's window-manager conventions ask: the
// property before the window is first shown, and a request to the window manager after.
void showOnAllWorkspaces(const QWidget& window, bool mapped) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || x11 == nullptr ||
        x11->connection() == nullptr) {
        return; // not an X11 session
    }
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t desktop = internAtom(connection, "_NET_WM_DESKTOP");
    if (desktop == XCB_ATOM_NONE) {
        return;
    }
    constexpr uint32_t kAllDesktops = 0xFFFFFFFF;
    if (!mapped) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, desktop, XCB_ATOM_CARDINAL, 32,
                            1, &kAllDesktops);
    } else {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = desktop;
        message.data.data32[0] = kAllDesktops;
        message.data.data32[1] = 2; // from a pager-like tool, which window managers trust
        xcb_send_event(connection, 0, screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
    }
    xcb_flush(connection);
}

// Lets clicks through the shadow's room to the windows below: only the card takes input. The
// shape is in the display's pixels.
void takeInputOnlyOnCard(const QWidget& window, const QRect& card) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || x11 == nullptr ||
        x11->connection() == nullptr) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    const xcb_query_extension_reply_t* shape = xcb_get_extension_data(connection, &xcb_shape_id);
    if (shape == nullptr || shape->present == 0) {
        return; // every click on the window stays the window's, as without a shadow
    }
    const qreal ratio = window.devicePixelRatioF();
    const QRect pixels(QPoint(qRound(card.x() * ratio), qRound(card.y() * ratio)),
                       QSize(qRound(card.width() * ratio), qRound(card.height() * ratio)));
    const xcb_rectangle_t rectangle{
        static_cast<int16_t>(pixels.x()), static_cast<int16_t>(pixels.y()),
        static_cast<uint16_t>(pixels.width()), static_cast<uint16_t>(pixels.height())};
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT,
                         XCB_CLIP_ORDERING_UNSORTED, static_cast<xcb_window_t>(window.winId()), 0,
                         0, 1, &rectangle);
    xcb_flush(connection);
}

} // namespace

QPoint topLeftForOrigin(Point origin, double height, const QRect& primaryScreen) {
    const Point aligned = wholePixelOrigin(origin);
    const double primaryBottom = primaryScreen.y() + primaryScreen.height();
    return {static_cast<int>(std::lround(aligned.x + primaryScreen.x())),
            static_cast<int>(std::lround(primaryBottom - aligned.y - height))};
}

Point originForTopLeft(QPoint topLeft, double height, const QRect& primaryScreen) {
    const double primaryBottom = primaryScreen.y() + primaryScreen.height();
    return {static_cast<double>(topLeft.x() - primaryScreen.x()),
            primaryBottom - (topLeft.y() + height)};
}

FloatingPanelWindow::FloatingPanelWindow(double width, double height, const QUrl& applicationFile)
    : window_(std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint |
                                                     Qt::WindowStaysOnTopHint |
                                                     Qt::WindowDoesNotAcceptFocus)) {
    window_->setObjectName(QStringLiteral("floatingPanel"));
    window_->setAttribute(Qt::WA_TranslucentBackground);
    window_->setAttribute(Qt::WA_ShowWithoutActivating);
    window_->setAttribute(Qt::WA_X11DoNotAcceptFocus);
    const QSize size(static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
    window_->setFixedSize(size.grownBy(kShadowRoom));
    content_ = new DragPanelContent(applicationFile, window_.get());
    content_->setGeometry(QRect(QPoint(kShadowRoom.left(), kShadowRoom.top()), size));
    auto* shadow = new QGraphicsDropShadowEffect(content_);
    shadow->setBlurRadius(kShadowBlurRadius);
    shadow->setOffset(0, kShadowOffsetY);
    shadow->setColor(QColor(0, 0, 0, kShadowAlpha));
    content_->setGraphicsEffect(shadow);
    setFrameOrigin(Point{});
}

FloatingPanelWindow::~FloatingPanelWindow() {
    DraggableRowView* row = content_->row();
    if (!row->isDragging()) {
        return;
    }
    // The drag's own event loop runs inside the row's press handler, with the row and the drag
    // on its stack: the window goes off screen now, and is deleted once that handler is done.
    // The drag goes on, and ends as the user ends it.
    QWidget* window = window_.release();
    window->hide();
    QObject::connect(row, &DraggableRowView::dragEnded, window, &QObject::deleteLater);
}

Point FloatingPanelWindow::frameOrigin() const {
    return originForTopLeft(window_->pos() + content_->pos(), content_->height(),
                            primaryScreenFrame());
}

void FloatingPanelWindow::setFrameOrigin(Point origin) {
    window_->move(topLeftForOrigin(origin, content_->height(), primaryScreenFrame()) -
                  content_->pos());
}

void FloatingPanelWindow::orderFrontRegardless() {
    if (window_->windowHandle() == nullptr) {
        window_->winId(); // creates the native window, not yet shown
        showOnAllWorkspaces(*window_, false);
        takeInputOnlyOnCard(*window_, content_->geometry());
    }
    window_->show();
    window_->raise();
    showOnAllWorkspaces(*window_, true);
}

void FloatingPanelWindow::orderOut() {
    window_->hide();
}

FloatingPanelWindowFactory::FloatingPanelWindowFactory(
    std::function<std::string()> applicationFileURL)
    : applicationFileURL_(std::move(applicationFileURL)) {}

std::unique_ptr<FloatingPanel> FloatingPanelWindowFactory::createPanel(double width,
                                                                       double height) {
    const QUrl file(QString::fromStdString(applicationFileURL_()));
    return std::make_unique<FloatingPanelWindow>(width, height, file);
}

} // namespace mirelo
