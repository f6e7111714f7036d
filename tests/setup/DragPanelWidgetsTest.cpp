// SPDX-License-Identifier: MIT
// The floating card and its window, as widgets: layout, hover, the drag's payload, and the
// window's behaviour towards the desktop.
#include "setup/DragPanelContent.h"
#include "setup/DraggableRowView.h"
#include "setup/FloatingPanelWindow.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace mirelo {
namespace {

// The program's desktop entry as a file URL. Every row and panel below is built on it, and each
// drag payload must carry exactly this URL back.
const QUrl kFile(QStringLiteral("file:///usr/share/applications/io.mirelo.Mirelo.desktop"));

class DragPanelWidgetsTest : public ::testing::Test {
protected:
    // Runs once, before any test builds a widget. It gives the application a window icon, a solid
    // red 64×64 pixmap, so the widgets start with an icon already set.
    static void SetUpTestSuite() {
        QPixmap icon(64, 64);
        icon.fill(Qt::red);
        QApplication::setWindowIcon(QIcon(icon));
    }

    // The widget drawn over opaque black, so translucent paint shows as grey levels.
    static QImage renderOverBlack(QWidget& widget) {
        // Opaque black under the widget means a white fill at alpha a reads back as a red channel
        // of about 255·a, which the hover test compares against.
        QImage image(widget.size(), QImage::Format_ARGB32);
        image.fill(Qt::black);
        widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    static void enter(QWidget& widget) {
        // Local, scene and global positions are all (5, 5). sendEvent delivers the event at once,
        // so hover state changes without a real pointer or a running event loop.
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(&widget, &event);
    }

    static void leave(QWidget& widget) {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(&widget, &event);
    }
};

TEST_F(DragPanelWidgetsTest, RowLaysOutIconAndNameAtTheirSizes) {
    DraggableRowView row(kFile);
    // Only the width is forced. The height comes from the size hint, so the 48 checked next is the
    // hint's own height.
    row.resize(408, row.sizeHint().height());
    row.show();
    EXPECT_EQ(row.height(), 48);
    const auto* icon = row.findChild<QLabel*>(QStringLiteral("rowIcon"));
    const auto* label = row.findChild<QLabel*>(QStringLiteral("rowLabel"));
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(label, nullptr);
    // 8 + 32 + 8 = 48, so the 32-pixel icon leaves an 8-pixel margin above and below it in the
    // row.
    EXPECT_EQ(icon->geometry(), QRect(10, 8, 32, 32));
    // 10 pixels of left margin, the 32-pixel icon, then a 10-pixel gap, so the name starts at x =
    // 52.
    EXPECT_EQ(label->x(), 10 + 32 + 10);
    EXPECT_EQ(label->geometry().center().y(), icon->geometry().center().y());
    EXPECT_EQ(label->text(), QStringLiteral("Mirelo"));
    EXPECT_EQ(label->font().pixelSize(), 14);
    EXPECT_EQ(label->font().weight(), QFont::DemiBold);
    EXPECT_EQ(row.cursor().shape(), Qt::OpenHandCursor);
}

TEST_F(DragPanelWidgetsTest, HoverBrightensTheRowAndAddsABorder) {
    DraggableRowView row(kFile);
    row.resize(408, 48);
    // Sampled away from the icon and the label, so only the row's own background reaches these
    // pixels.
    const QPoint inside(300, 24); // away from the icon and the name
    const QPoint topEdge(300, 0);

    QImage image = renderOverBlack(row);
    EXPECT_FALSE(row.isHovering());
    // White at alpha 0.05 over black: 255 × 0.05 = 12.75, which rounds to 13. The tolerance of 2
    // absorbs rounding.
    EXPECT_NEAR(qRed(image.pixel(inside)), 13, 2);  // white at 0.05
    EXPECT_NEAR(qRed(image.pixel(topEdge)), 13, 2); // no border

    enter(row);
    ASSERT_TRUE(row.isHovering());
    image = renderOverBlack(row);
    EXPECT_NEAR(qRed(image.pixel(inside)), 36, 2);  // white at 0.14
    // The 0.22 border composited over the 0.14 fill gives 255 × (0.14 + 0.22 × 0.86) ≈ 83.9, so
    // about 84.
    EXPECT_NEAR(qRed(image.pixel(topEdge)), 84, 3); // and a white 0.22 border over it

    leave(row);
    EXPECT_FALSE(row.isHovering());
    image = renderOverBlack(row);
    // After the leave event the fill is back to the resting 13.
    EXPECT_NEAR(qRed(image.pixel(inside)), 13, 2);
}

TEST_F(DragPanelWidgetsTest, DragCarriesTheProgramsFileWithA48PixelImageOnTheIcon) {
    DraggableRowView row(kFile);
    row.resize(408, 48);
    row.show();
    // The test takes ownership of the returned mime data and frees it at scope end.
    const std::unique_ptr<QMimeData> data(row.makeDragData());
    EXPECT_EQ(data->urls(), QList<QUrl>{kFile});
    // deviceIndependentSize divides by the image's device pixel ratio. The drag image is therefore
    // 48 logical pixels on any screen.
    EXPECT_EQ(row.dragImage().deviceIndependentSize(), QSizeF(48, 48));
    const QRect icon = row.findChild<QLabel*>(QStringLiteral("rowIcon"))->geometry();
    const QRect frame = row.dragFrame();
    EXPECT_EQ(frame.size(), QSize(48, 48));
    // Compared as QRectF centres to avoid QRect's rounded centre. The icon (10, 8, 32, 32) has its
    // centre at (26, 24), so a centred 48-pixel frame starts at (2, 0).
    EXPECT_EQ(QRectF(frame).center(), QRectF(icon).center());
}

TEST_F(DragPanelWidgetsTest, CardHoldsTheInstructionOverTheRowInsideA2PixelInset) {
    DragPanelContent content(kFile);
    content.resize(440, 100);
    content.show();
    const auto* instruction = content.findChild<QLabel*>(QStringLiteral("instruction"));
    ASSERT_NE(instruction, nullptr);
    EXPECT_EQ(instruction->text(),
              QStringLiteral("Drag Mirelo to the list above to allow Accessibility"));
    EXPECT_EQ(instruction->font().pixelSize(), 13);
    EXPECT_EQ(instruction->font().weight(), QFont::Medium);
    EXPECT_EQ(arrowBlue(), QColor(84, 182, 255));

    const auto* arrow = content.findChild<QWidget*>(QStringLiteral("arrowGlyph"));
    ASSERT_NE(arrow, nullptr);
    // QRect::right() is left + width − 1, so the extra − 1 counts only the free pixels between the
    // arrow and the text.
    EXPECT_EQ(instruction->x() - arrow->geometry().right() - 1, 8);
    const QRect row = content.row()->geometry();
    EXPECT_EQ(row.left(), 16);
    // Inset 16 from both sides of a 440-wide card: the rightmost pixel is 440 − 16 − 1 = 423.
    EXPECT_EQ(row.right(), 440 - 16 - 1);
    const int headingBottom =
        std::max(arrow->geometry().bottom(), instruction->geometry().bottom());
    EXPECT_EQ(row.top() - headingBottom - 1, 8);
    // Centred in the card: as much room above the instruction as below the row.
    EXPECT_NEAR(arrow->y() - 2, 100 - 2 - row.bottom() - 1, 2);

    QImage image(content.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    content.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // Column 1 lies in the 2-pixel inset around the painted card, so nothing is drawn there.
    EXPECT_EQ(qAlpha(image.pixel(1, 50)), 0); // outside the card
    EXPECT_GT(qAlpha(image.pixel(3, 50)), 0); // the card
    // (3, 3) sits one pixel inside the card's corner. It stays clear only because the corner is
    // rounded.
    EXPECT_EQ(qAlpha(image.pixel(3, 3)), 0);  // the rounded corner
}

TEST_F(DragPanelWidgetsTest, OriginsConvertBetweenBottomLeftAndQtCoordinates) {
    const QRect primary(0, 0, 1920, 1080);
    // Bottom-left y = 200 for a 100-high card on a 1080-high primary screen: 1080 − 200 − 100 =
    // 780 from the top.
    EXPECT_EQ(topLeftForOrigin({100, 200}, 100, primary), QPoint(100, 780));
    EXPECT_EQ(originForTopLeft({100, 780}, 100, primary), (Point{100, 200}));
    // A primary display that does not start at the desktop's origin.
    const QRect shifted(1280, 120, 1920, 1080);
    // The origin is counted from the primary screen's bottom-left: x = 1280 + 0, and y = 120 +
    // 1080 − 0 − 100 = 1100.
    EXPECT_EQ(topLeftForOrigin({0, 0}, 100, shifted), QPoint(1280, 1100));
    EXPECT_EQ(originForTopLeft({1280, 1100}, 100, shifted), (Point{0, 0}));
}

TEST_F(DragPanelWidgetsTest, PanelIsAFramelessFloatingToolWindowThatNeverTakesFocus) {
    // The factory gets a callable that yields the file URL as a string. The panel's drag payload
    // is later checked against kFile.
    FloatingPanelWindowFactory factory([] { return kFile.toString().toStdString(); });
    auto panel = factory.createPanel(440, 100);
    auto* window = dynamic_cast<FloatingPanelWindow*>(panel.get());
    ASSERT_NE(window, nullptr);
    QWidget* widget = window->window();
    const Qt::WindowFlags flags = widget->windowFlags();
    // WindowType_Mask strips the hint bits, so the window type itself must be exactly Tool.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(widget->testAttribute(Qt::WA_TranslucentBackground));
    // The card, with room for its shadow around it: more below, where the shadow falls.
    const QRect card = window->content()->geometry();
    EXPECT_EQ(card, QRect(16, 12, 440, 100));
    // 472 × 132: 16 pixels each side, 12 above and 20 below, leaving the most room where the
    // shadow falls.
    EXPECT_EQ(widget->size(), QSize(16 + 440 + 16, 12 + 100 + 20));
    const std::unique_ptr<QMimeData> data(window->content()->row()->makeDragData());
    EXPECT_EQ(data->urls(), QList<QUrl>{kFile});
    // Creating the panel does not show it. Only orderFrontRegardless does.
    EXPECT_FALSE(widget->isVisible());

    panel->setFrameOrigin({120, 40});
    EXPECT_EQ(panel->frameOrigin(), (Point{120, 40}));
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    // The frame origin is the card's bottom-left. The card's top edge is therefore the primary
    // screen's bottom edge minus 40 minus the card's 100 pixels of height.
    EXPECT_EQ(widget->pos() + card.topLeft(), QPoint(120, primary.bottom() + 1 - 40 - 100));
    // On whole pixels, where the simulated panel says it would be.
    for (const Point asked : {Point{487.5, 83.5}, Point{-0.5, 0.5}, Point{10.25, 9.75}}) {
        panel->setFrameOrigin(asked);
        // A fractional origin is not kept as asked. The panel reports whatever wholePixelOrigin
        // gives for it, including for negative halves.
        EXPECT_EQ(panel->frameOrigin(), wholePixelOrigin(asked)) << asked.x << ", " << asked.y;
    }

    panel->orderFrontRegardless();
    EXPECT_TRUE(widget->isVisible());
    // The window is shown without becoming the active window.
    EXPECT_NE(QApplication::activeWindow(), widget);
    panel->orderOut();
    EXPECT_FALSE(widget->isVisible());

    // QPointer nulls itself when its widget is deleted. This proves that destroying the panel
    // destroys its window too.
    const QPointer<QWidget> watched(widget);
    panel.reset();
    EXPECT_TRUE(watched.isNull());
}

TEST_F(DragPanelWidgetsTest, TheWindowDrawsASoftShadowUnderTheCard) {
    FloatingPanelWindowFactory factory([] { return kFile.toString().toStdString(); });
    auto panel = factory.createPanel(440, 100);
    auto& window = dynamic_cast<FloatingPanelWindow&>(*panel);
    QImage image(window.window()->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    window.window()->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);

    // The content widget keeps a 2-pixel transparent inset, so shrinking by 2 gives the card as
    // actually painted.
    const QRect card = window.content()->geometry().adjusted(2, 2, -2, -2); // the painted card
    const int x = card.center().x();
    const auto alphaBelow = [&](int pixels) {
        return qAlpha(image.pixel(x, card.bottom() + pixels));
    };
    EXPECT_GT(alphaBelow(3), 40);
    EXPECT_GT(alphaBelow(3), alphaBelow(9)); // fading away from the card
    EXPECT_GT(alphaBelow(9), alphaBelow(15));
    // Three pixels above the card are fainter than three below, so the shadow is offset downwards
    // rather than even.
    EXPECT_LT(qAlpha(image.pixel(x, card.top() - 3)), alphaBelow(3)); // cast downwards
    EXPECT_LT(qGray(image.pixel(x, card.bottom() + 3)), 30);          // a dark shadow
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);                          // clear at the corners
    EXPECT_EQ(qAlpha(image.pixel(image.width() - 1, image.height() - 1)), 0);
}

// On an X11 display (QT_QPA_PLATFORM=xcb, in a headless session): what the window manager and
// the other programs are told about the panel.
TEST_F(DragPanelWidgetsTest, OnX11ThePanelShowsOnEveryWorkspaceWhereItWasPutWithoutTheFocus) {
    // nativeInterface returns null on any platform other than X11, which leads to the skip.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || x11 == nullptr) {
        GTEST_SKIP() << "needs an X11 display";
    }
    xcb_connection_t* connection = x11->connection();
    FloatingPanelWindowFactory factory([] { return kFile.toString().toStdString(); });
    auto panel = factory.createPanel(440, 100);
    panel->setFrameOrigin({100, 200});
    panel->orderFrontRegardless();
    QWidget* widget = dynamic_cast<FloatingPanelWindow&>(*panel).window();
    // Waiting for exposure makes sure the native window exists and is mapped before the server is
    // queried about it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    const auto id = static_cast<xcb_window_t>(widget->winId());

    // Interns the atom by name and reads up to 16 32-bit units of that property. An empty vector
    // comes back when the atom, the reply or 32-bit format is missing. xcb replies are malloc'd,
    // hence std::free.
    const auto property = [&](const char* name) {
        const auto atomCookie =
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
            xcb_intern_atom_reply(connection, atomCookie, nullptr), &std::free);
        std::vector<uint32_t> values;
        if (!atom) {
            return values;
        }
        const auto cookie = xcb_get_property(connection, 0, id, atom->atom, XCB_ATOM_ANY, 0, 16);
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(connection, cookie, nullptr), &std::free);
        if (reply && reply->format == 32) {
            const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
            // xcb_get_property_value_length counts bytes here, so dividing by 4 gives the number
            // of 32-bit values.
            values.assign(data, data + xcb_get_property_value_length(reply.get()) / 4);
        }
        return values;
    };
    // Per EWMH, desktop 0xFFFFFFFF means the window shows on every desktop.
    EXPECT_EQ(property("_NET_WM_DESKTOP"), std::vector<uint32_t>{0xFFFFFFFF});
    const auto hints = property("WM_HINTS"); // flags, then the input field
    ASSERT_GE(hints.size(), 2U);
    // Per ICCCM, flag bit 0 says the input field is set. An input field of 0 tells the window
    // manager not to give the window keyboard focus.
    EXPECT_TRUE((hints[0] & 1U) != 0 && hints[1] == 0) << "the window asks for keyboard input";

    const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr),
        &std::free);
    ASSERT_TRUE(focus);
    EXPECT_NE(focus->focus, id);

    // The root window of the connection's first screen.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // Translating the window's (0, 0) into root coordinates gives its position on screen in device
    // pixels.
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> position(
        xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, id, root, 0, 0), nullptr),
        &std::free);
    ASSERT_TRUE(position);
    const QRect card = dynamic_cast<FloatingPanelWindow&>(*panel).content()->geometry();
    // The window's top-left is the card's screen position minus the card's offset inside the
    // window.
    const QPoint want =
        topLeftForOrigin({100, 200}, 100, QGuiApplication::primaryScreen()->geometry()) -
        card.topLeft();
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    // X coordinates are device pixels, so the logical position is scaled by the screen's ratio.
    EXPECT_EQ(QPoint(position->dst_x, position->dst_y), want * ratio);

    // Clicks on the shadow go through to the windows below: only the card takes them.
    const std::unique_ptr<xcb_shape_get_rectangles_reply_t, decltype(&std::free)> input(
        xcb_shape_get_rectangles_reply(
            connection, xcb_shape_get_rectangles(connection, id, XCB_SHAPE_SK_INPUT), nullptr),
        &std::free);
    ASSERT_TRUE(input);
    // The input shape must be a single rectangle, so the shadow margins receive no clicks.
    ASSERT_EQ(xcb_shape_get_rectangles_rectangles_length(input.get()), 1);
    const xcb_rectangle_t taken = *xcb_shape_get_rectangles_rectangles(input.get());
    // That rectangle is the card's geometry scaled to device pixels.
    EXPECT_EQ(QRect(taken.x, taken.y, taken.width, taken.height),
              QRect(card.topLeft() * ratio, card.size() * ratio));
}

} // namespace
} // namespace mirelo
