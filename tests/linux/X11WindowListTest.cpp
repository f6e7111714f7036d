// SPDX-License-Identifier: MIT
#include "platform/linux/windows/X11WindowList.h"

#include "ServicesTestSupport.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <cstdlib>
#include <memory>

namespace mirelo {
namespace {

using test::pumpUntil;

// Plays the window manager's part on a connection of its own: the properties an EWMH window
// manager keeps on the root window and on the windows it manages.
class WindowManagerStandIn {
public:
    // Opens a second connection to the default display and interns the EWMH atoms on it. ready_ is
    // set only when the connection has no error and every atom reply arrived; SetUp asserts on it.
    WindowManagerStandIn() {
        connection_ = xcb_connect(nullptr, &screen_);
        xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(connection_, &ewmh_);
        ready_ = xcb_connection_has_error(connection_) == 0 &&
                 xcb_ewmh_init_atoms_replies(&ewmh_, cookies, nullptr) != 0;
    }
    // Removing _NET_CLIENT_LIST_STACKING from the root makes each case start with no stacking
    // list, which UnknownWithoutAWindowManager relies on. sync makes the delete reach the server
    // before the disconnect. xcb_disconnect runs even when not ready, because xcb_connect returns
    // a connection object to free even when it failed.
    ~WindowManagerStandIn() {
        if (ready_) {
            xcb_delete_property(connection_, root(), ewmh_._NET_CLIENT_LIST_STACKING);
            sync();
            xcb_ewmh_connection_wipe(&ewmh_);
        }
        xcb_disconnect(connection_);
    }
    // Not copyable: a copy would share the connection and the EWMH atoms, and both copies would
    // tear them down.
    WindowManagerStandIn(const WindowManagerStandIn&) = delete;
    WindowManagerStandIn& operator=(const WindowManagerStandIn&) = delete;

    bool ready() const { return ready_; }
    xcb_ewmh_connection_t& ewmh() { return ewmh_; }

    // Bottom of the stack first, as the window manager lists them.
    void setStacking(const std::vector<xcb_window_t>& windows) {
        // The EWMH setter takes a non-const pointer, so the const input is copied into a buffer it
        // may use.
        std::vector<xcb_window_t> list = windows;
        // Writes the list on this connection's screen root, bottom first. Every setter ends with
        // sync so that X11WindowList, reading over Qt's own connection, sees the change.
        xcb_ewmh_set_client_list_stacking(&ewmh_, screen_, static_cast<uint32_t>(list.size()),
                                          list.data());
        sync();
    }
    void setFrame(xcb_window_t window, uint32_t left, uint32_t right, uint32_t top,
                  uint32_t bottom) {
        // The extents go in EWMH order: left, right, top, bottom, in the window system's pixels.
        xcb_ewmh_set_frame_extents(&ewmh_, window, left, right, top, bottom);
        sync();
    }
    void setState(xcb_window_t window, xcb_atom_t state) {
        // Replaces _NET_WM_STATE with a list holding just this one atom.
        xcb_ewmh_set_wm_state(&ewmh_, window, 1, &state);
        sync();
    }
    void setType(xcb_window_t window, xcb_atom_t type) {
        // Replaces _NET_WM_WINDOW_TYPE with a list holding just this one atom.
        xcb_ewmh_set_wm_window_type(&ewmh_, window, 1, &type);
        sync();
    }
    void setClass(xcb_window_t window, std::string_view instanceAndClass) {
        // WM_CLASS holds instance then class as 8-bit text, each ending in a NUL. The length
        // passed includes both NULs, and REPLACE drops any earlier value.
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS,
                            XCB_ATOM_STRING, 8, static_cast<uint32_t>(instanceAndClass.size()),
                            instanceAndClass.data());
        sync();
    }

private:
    xcb_window_t root() const { return ewmh_.screens[screen_]->root; }
    // A round trip: everything sent before has been done when it returns.
    void sync() {
        // GetInputFocus is a cheap request that has a reply. Waiting for that reply means the
        // server has handled every earlier request on this connection. The reply is malloc'd,
        // hence std::free.
        std::free(
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

    xcb_connection_t* connection_ = nullptr;
    int screen_ = 0;
    xcb_ewmh_connection_t ewmh_{};
    bool ready_ = false;
};

// winId forces a native X window even for the hidden case, so idOf yields a real id for a window
// that is never mapped. Shown windows are pumped until exposed before any properties go on them.
// EXPECT rather than ASSERT, since this helper returns a value.
std::unique_ptr<QWidget> window(QRect geometry, bool show = true) {
    auto widget = std::make_unique<QWidget>();
    widget->setGeometry(geometry);
    widget->winId();
    if (show) {
        widget->show();
        EXPECT_TRUE(pumpUntil([&] { return widget->windowHandle()->isExposed(); }));
    }
    return widget;
}

// Builds failure text: "nothing" tells an unknown list (nullopt) apart from an empty one, which
// prints as an empty string.
std::string describe(const std::optional<std::vector<WindowRecord>>& records) {
    if (!records) {
        return "nothing";
    }
    std::string text;
    for (const auto& r : *records) {
        text += r.ownerName.value_or("(no owner)") + ", layer " +
                (r.layer ? std::to_string(*r.layer) : "none") + ", ";
        text += r.bounds
                    ? std::to_string(r.bounds->x) + " " + std::to_string(r.bounds->y) + " " +
                          std::to_string(r.bounds->width) + " " + std::to_string(r.bounds->height)
                    : "no bounds";
        text += "\n";
    }
    return text;
}

// On the xcb platform a widget's winId is its X window id.
xcb_window_t idOf(const QWidget& widget) {
    return static_cast<xcb_window_t>(widget.winId());
}

class X11WindowListTest : public testing::Test {
protected:
    void SetUp() override {
        // When Qt is not on X11 the case is skipped before manager_ readiness is checked.
        if (X11WindowList::qtConnection() == nullptr) {
            GTEST_SKIP() << "not on X11 (the desktop tests run in scripts/headless-session)";
        }
        ASSERT_TRUE(manager_.ready());
    }
    WindowManagerStandIn manager_;
    // Reads through Qt's connection, not manager_'s, so the properties manager_ wrote cross
    // between two clients.
    X11WindowList list_{X11WindowList::qtConnection()};
};

TEST_F(X11WindowListTest, UnknownWithoutAWindowManager) {
    // With no stacking list on the root, the answer is "unknown" rather than an empty list.
    EXPECT_EQ(list_.onScreenWindows(), std::nullopt);
}

// Stacking is given bottom first. Expected: front to back terminal, settings, dock. minimised
// drops for _NET_WM_STATE_HIDDEN and unmapped drops for never being shown. The dock is expected at
// layer 20, and the settings window's WM_CLASS is expected to read as "System Settings".
TEST_F(X11WindowListTest, ManagedWindowsFrontToBackWithTheirOwnersAndFrames) {
    const auto terminal = window({100, 120, 400, 300});
    const auto settings = window({300, 200, 640, 480});
    const auto dock = window({0, 0, 200, 24});
    const auto minimised = window({50, 50, 300, 300});
    const auto unmapped = window({60, 60, 300, 300}, false);
    // 42 bytes: two 20-character names, each with its NUL.
    manager_.setClass(idOf(*settings),
                      std::string_view("gnome-control-center\0Gnome-control-center\0", 42));
    manager_.setType(idOf(*dock), manager_.ewmh()._NET_WM_WINDOW_TYPE_DOCK);
    manager_.setState(idOf(*minimised), manager_.ewmh()._NET_WM_STATE_HIDDEN);
    manager_.setFrame(idOf(*terminal), 2, 2, 30, 2);
    manager_.setStacking(
        {idOf(*dock), idOf(*unmapped), idOf(*minimised), idOf(*settings), idOf(*terminal)});

    // Points are what Qt places windows in; the frame is in the window system's pixels.
    const double ratio = terminal->windowHandle()->devicePixelRatio();
    // Frame extents widen the terminal by left+right and top+bottom pixels, divided by the ratio.
    // At ratio 2, (100,120,400,300) becomes (99,105,402,316).
    const QRect t = terminal->geometry();
    const QRect s = settings->geometry();
    const QRect d = dock->geometry();
    const std::vector<WindowRecord> want = {
        {"mirelo-services-test", 0,
         Rect{t.x() - 2 / ratio, t.y() - 30 / ratio, t.width() + 4 / ratio,
              t.height() + 32 / ratio}},
        {"System Settings", 0,
         Rect{double(s.x()), double(s.y()), double(s.width()), double(s.height())}},
        {"mirelo-services-test", 20,
         Rect{double(d.x()), double(d.y()), double(d.width()), double(d.height())}},
    };
    std::optional<std::vector<WindowRecord>> seen;
    // Polled, because Qt's connection may only catch up with the properties after a few event-loop
    // passes; seen keeps the last answer for the message.
    EXPECT_TRUE(pumpUntil([&] {
        seen = list_.onScreenWindows();
        return seen == want;
    })) << "seen:\n"
        << describe(seen);
}

TEST_F(X11WindowListTest, ScreensInBottomLeftPoints) {
    const QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    const QRect g = primary->geometry();
    // Expects exactly one screen, at the origin with the primary's size, so the session must have
    // a single screen.
    const Rect frame{0, 0, double(g.width()), double(g.height())};
    EXPECT_EQ(list_.screens(), std::vector<Rect>{frame});
    EXPECT_EQ(list_.mainScreen(), frame);
}

} // namespace
} // namespace mirelo
