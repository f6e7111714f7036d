// SPDX-License-Identifier: MIT
#include "platform/linux/windows/X11WindowList.h"

#include "platform/linux/windows/ScreenLayout.h"
#include "platform/linux/windows/X11WindowFacts.h"
#include "platform/linux/windows/XcbPtr.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace mirelo {
namespace {

// Builds the layout with the primary display first, which ScreenLayout relies on for its origin;
// without a primary the displays keep Qt's order.
ScreenLayout qtScreenLayout() {
    std::vector<ScreenGeometry> screens;
    const QScreen* primary = QGuiApplication::primaryScreen();
    const auto add = [&](const QScreen* screen) {
        const QRect g = screen->geometry();
        screens.push_back({{static_cast<double>(g.x()), static_cast<double>(g.y()),
                            static_cast<double>(g.width()), static_cast<double>(g.height())},
                           screen->devicePixelRatio()});
    };
    if (primary != nullptr) {
        add(primary);
    }
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary) {
            add(screen);
        }
    }
    return ScreenLayout(std::move(screens));
}

// The same conversion of a display's geometry as qtScreenLayout uses, for a single display.
Rect frameOf(const QScreen* screen) {
    const QRect g = screen->geometry();
    return {static_cast<double>(g.x()), static_cast<double>(g.y()), static_cast<double>(g.width()),
            static_cast<double>(g.height())};
}

bool containsAtom(const xcb_ewmh_get_atoms_reply_t& atoms, xcb_atom_t atom) {
    return std::find(atoms.atoms, atoms.atoms + atoms.atoms_len, atom) !=
           atoms.atoms + atoms.atoms_len;
}

// WM_CLASS holds two NUL-terminated strings: the instance name, then the class name.
void readWindowClass(const xcb_get_property_reply_t* reply, X11WindowFacts& facts) {
    // A failed request gives no reply, and only a property of 8-bit units is read as text; in
    // either case both names stay unset.
    if (reply == nullptr || reply->format != 8) {
        return;
    }
    const auto length = static_cast<size_t>(xcb_get_property_value_length(reply));
    const auto* value = static_cast<const char*>(xcb_get_property_value(reply));
    const std::string_view text(value, length);
    // When the value holds no NUL the whole text becomes the instance name and the class name
    // stays unset.
    const auto end = text.find('\0');
    facts.instanceName = std::string(text.substr(0, end));
    if (end != std::string_view::npos) {
        const std::string_view rest = text.substr(end + 1);
        facts.className = std::string(rest.substr(0, rest.find('\0')));
    }
}

// The cookies of one window's requests, kept so that all requests go out before any reply is
// awaited.
struct WindowRequests {
    xcb_get_window_attributes_cookie_t attributes;
    xcb_get_geometry_cookie_t geometry;
    xcb_translate_coordinates_cookie_t position;
    xcb_get_property_cookie_t windowClass;
    xcb_get_property_cookie_t state;
    xcb_get_property_cookie_t type;
    xcb_get_property_cookie_t extents;
};

} // namespace

struct X11WindowList::Ewmh {
    xcb_ewmh_connection_t connection{};
    ~Ewmh() { xcb_ewmh_connection_wipe(&connection); }
};

// A null display name makes xcb_parse_display read DISPLAY; when the connection is null or parsing
// fails, screenNumber_ stays 0.
X11WindowList::X11WindowList(xcb_connection_t* connection) : connection_(connection) {
    // The screen Qt opened: the one DISPLAY names.
    char* host = nullptr;
    int display = 0;
    int screen = 0;
    if (connection_ != nullptr && xcb_parse_display(nullptr, &host, &display, &screen) != 0) {
        screenNumber_ = screen;
    }
    // Owning the host string frees it when the constructor returns.
    const XcbPtr<char> hostName(host); // not needed: only the screen number counts
}

X11WindowList::~X11WindowList() = default;

xcb_connection_t* X11WindowList::qtConnection() {
    const auto* app = qGuiApp;
    // Null without a Qt GUI application or when Qt's platform is not X11.
    if (app == nullptr) {
        return nullptr;
    }
    const auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

std::optional<std::vector<WindowRecord>> X11WindowList::onScreenWindows() {
    if (connection_ == nullptr || xcb_connection_has_error(connection_) != 0) {
        return std::nullopt;
    }
    // The atoms are interned once; after a failure ewmh_ stays null, so the next call tries again.
    if (!ewmh_) {
        auto ewmh = std::make_unique<Ewmh>();
        xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(connection_, &ewmh->connection);
        if (xcb_ewmh_init_atoms_replies(&ewmh->connection, cookies, nullptr) == 0) {
            // The library has let go of its memory already.
            ewmh->connection.screens = nullptr;
            ewmh->connection._NET_WM_CM_Sn = nullptr;
            return std::nullopt;
        }
        ewmh_ = std::move(ewmh);
    }
    xcb_ewmh_connection_t* ewmh = &ewmh_->connection;
    // Guards the index into the EWMH screens before root is read from it.
    if (screenNumber_ < 0 || screenNumber_ >= ewmh->nb_screens) {
        return std::nullopt;
    }
    const xcb_window_t root = ewmh->screens[screenNumber_]->root;

    xcb_ewmh_get_windows_reply_t clients{};
    xcb_generic_error_t* listError = nullptr;
    const bool listed = xcb_ewmh_get_client_list_stacking_reply(
                            ewmh, xcb_ewmh_get_client_list_stacking(ewmh, screenNumber_), &clients,
                            &listError) != 0;
    // Frees the error whether or not the list was read.
    const XcbPtr<xcb_generic_error_t> listErrorHeld(listError);
    if (!listed) {
        return std::nullopt; // no EWMH window manager
    }
    // The window ids are copied out because the wipe frees the reply's array.
    std::vector<xcb_window_t> windows(clients.windows, clients.windows + clients.windows_len);
    xcb_ewmh_get_windows_reply_wipe(&clients);

    // Every request first, then every reply: one round trip for the whole list.
    std::vector<WindowRequests> requests;
    requests.reserve(windows.size());
    for (const xcb_window_t window : windows) {
        // Translating the window's 0,0 to the root gives the client area's top-left in root
        // coordinates; WM_CLASS is asked for in up to 256 four-byte units.
        requests.push_back(
            {xcb_get_window_attributes(connection_, window), xcb_get_geometry(connection_, window),
             xcb_translate_coordinates(connection_, window, root, 0, 0),
             xcb_get_property(connection_, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256),
             xcb_ewmh_get_wm_state(ewmh, window), xcb_ewmh_get_wm_window_type(ewmh, window),
             xcb_ewmh_get_frame_extents(ewmh, window)});
    }

    // The displays are read once for the whole list.
    const ScreenLayout layout = qtScreenLayout();
    std::vector<WindowRecord> records;
    // The client list runs from the bottom of the stack to the top.
    for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
        // Errors come back here rather than to Qt's event queue: a window may close meanwhile.
        xcb_generic_error_t* error = nullptr;
        // Frees the error a reply call left and resets it to null; it runs after every reply call,
        // so a failure on one request never shows up as the error of the next.
        const auto takeError = [&error] {
            const XcbPtr<xcb_generic_error_t> dropped(std::exchange(error, nullptr));
        };
        X11WindowFacts facts;

        const XcbPtr<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(connection_, it->attributes, &error));
        takeError();
        // A window whose attributes could not be read counts as not viewable.
        facts.viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;

        const XcbPtr<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection_, it->geometry, &error));
        takeError();
        const XcbPtr<xcb_translate_coordinates_reply_t> position(
            xcb_translate_coordinates_reply(connection_, it->position, &error));
        takeError();
        // The client area is known only when both its size and its position came back.
        if (geometry && position) {
            facts.clientArea =
                Rect{static_cast<double>(position->dst_x), static_cast<double>(position->dst_y),
                     static_cast<double>(geometry->width), static_cast<double>(geometry->height)};
        }

        const XcbPtr<xcb_get_property_reply_t> windowClass(
            xcb_get_property_reply(connection_, it->windowClass, &error));
        takeError();
        readWindowClass(windowClass.get(), facts);

        xcb_ewmh_get_atoms_reply_t state{};
        // When the state cannot be read, hidden, above and below stay false.
        if (xcb_ewmh_get_wm_state_reply(ewmh, it->state, &state, &error) != 0) {
            facts.hidden = containsAtom(state, ewmh->_NET_WM_STATE_HIDDEN);
            facts.above = containsAtom(state, ewmh->_NET_WM_STATE_ABOVE);
            facts.below = containsAtom(state, ewmh->_NET_WM_STATE_BELOW);
            xcb_ewmh_get_atoms_reply_wipe(&state);
        }
        takeError();

        xcb_ewmh_get_atoms_reply_t type{};
        // A failed or empty type reply leaves the type Normal.
        if (xcb_ewmh_get_wm_window_type_reply(ewmh, it->type, &type, &error) != 0) {
            // The first type the window manager knows counts; these are the ones that matter.
            if (type.atoms_len > 0) {
                const xcb_atom_t first = type.atoms[0];
                facts.type =
                    first == ewmh->_NET_WM_WINDOW_TYPE_DESKTOP  ? X11WindowFacts::Type::Desktop
                    : first == ewmh->_NET_WM_WINDOW_TYPE_DOCK   ? X11WindowFacts::Type::Dock
                    : first == ewmh->_NET_WM_WINDOW_TYPE_NORMAL ? X11WindowFacts::Type::Normal
                                                                : X11WindowFacts::Type::Other;
            }
            xcb_ewmh_get_atoms_reply_wipe(&type);
        }
        takeError();

        xcb_ewmh_get_extents_reply_t extents{};
        // Missing frame extents leave every side at 0, so the bounds are the client area alone.
        if (xcb_ewmh_get_frame_extents_reply(ewmh, it->extents, &extents, &error) != 0) {
            facts.frameLeft = extents.left;
            facts.frameRight = extents.right;
            facts.frameTop = extents.top;
            facts.frameBottom = extents.bottom;
        }
        takeError();

        // Windows filtered out by windowRecordFor are skipped, and the records keep the
        // front-to-back order.
        if (auto record = windowRecordFor(facts, layout)) {
            records.push_back(std::move(*record));
        }
    }
    return records;
}

std::vector<Rect> X11WindowList::screens() {
    // Each display's frame in coordinates with y upwards from the primary's bottom-left corner.
    return qtScreenLayout().bottomLeftFrames();
}

std::optional<Rect> X11WindowList::mainScreen() {
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    // The pointer may be off every display, and then the primary is used; with no primary either
    // there is no main screen.
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return std::nullopt;
    }
    return qtScreenLayout().toBottomLeftGlobal(frameOf(screen));
}

} // namespace mirelo
