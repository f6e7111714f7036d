/*
 * Implements the accessibility seam over the AT-SPI bus through libatspi. runningApplications
 * reports at most one process, the owner of the notifications bus name, under the notification
 * centre's identifier. createApplicationElement finds that process among the desktop's
 * applications, and copyAttributeValue maps each attribute name onto libatspi calls. Every element
 * reached from one application element shares one Responsiveness record, and every daemon call is
 * timed by a CallTimer. Once a call runs close to the timeout, every later read in that walk fails
 * at once instead of waiting again.
 */
#include "platform/linux/AtspiSource.h"

#include "platform/linux/BannerBus.h"
#include "platform/linux/BannerText.h"

#include <atspi/atspi.h>
#include <dbus/dbus.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>

namespace mirelo {
namespace {

using Clock = std::chrono::steady_clock;

// A call that takes this long was waiting for an answer that did not come in time.
constexpr auto kHungAfter = std::chrono::milliseconds(AtspiSource::kCallTimeoutMs * 4 / 5);
// Bounds on what one element may make us read.
constexpr int kMaxChildren = 1000;
// Caps the character count asked of atspi_text_get_text, reusing the banner text byte bound as the
// number.
constexpr int kMaxTextCharacters = static_cast<int>(banner::kMaxTextBytes);

// Shared by an application element and every element reached from it: once a call has timed
// out, the daemon is taken for hung and the rest of the walk fails at once.
struct Responsiveness {
    // Set only by CallTimer and never cleared. Only a new application element gets a fresh record.
    bool hung = false;
};

// Owns exactly one reference to `accessible` and drops it in the destructor. Copying is deleted so
// that reference is released once.
class AtspiElement final : public AXElement {
public:
    // Takes over the reference to `object`.
    AtspiElement(AtspiAccessible* object, std::shared_ptr<Responsiveness> owner)
        : accessible(object), responsiveness(std::move(owner)) {}
    ~AtspiElement() override { g_object_unref(accessible); }
    AtspiElement(const AtspiElement&) = delete;
    AtspiElement& operator=(const AtspiElement&) = delete;

    AtspiAccessible* const accessible;
    const std::shared_ptr<Responsiveness> responsiveness;
};

// Times one call into the daemon; a slow one marks the daemon hung.
class CallTimer {
public:
    // The clock starts at construction, so each timer is made just before the call it measures.
    explicit CallTimer(Responsiveness& r) : responsiveness_(r), start_(Clock::now()) {}
    CallTimer(const CallTimer&) = delete;
    CallTimer& operator=(const CallTimer&) = delete;
    // Whether the call succeeded; clears `error`.
    bool succeeded(GError*& error) {
        // A slow call marks the daemon hung even when it succeeded. Its result is still used, but
        // later reads sharing this record fail.
        if (Clock::now() - start_ >= kHungAfter) {
            responsiveness_.hung = true;
        }
        const bool ok = error == nullptr;
        g_clear_error(&error);
        return ok;
    }

private:
    Responsiveness& responsiveness_;
    Clock::time_point start_;
};

// The static local's initialiser runs once however many AtspiSource objects are made.
void initialiseAtspi() {
    // Once per process: libatspi cannot be initialised again after atspi_exit. Its cache stays
    // on; turning it off deadlocks on some daemons.
    static const bool initialised = [] {
        atspi_init();
        atspi_set_timeout(AtspiSource::kCallTimeoutMs, AtspiSource::kCallTimeoutMs);
        return true;
    }();
    static_cast<void>(initialised);
}

// Takes ownership of `text` and frees it. A null text reads as a successful empty string.
AXAttributeRead stringRead(gchar* text) {
    std::string value = banner::plainText(text != nullptr ? text : "");
    g_free(text);
    return {kAXErrorSuccess, std::move(value)};
}

// Window, frame and alert roles all answer as AXWindow, so the watcher treats any of them as a
// banner window. Unmapped roles use libatspi's own name, or "unknown".
std::string roleName(AtspiRole role) {
    switch (role) {
    case ATSPI_ROLE_MENU_BAR:
        return std::string(kAXMenuBarRole);
    case ATSPI_ROLE_WINDOW:
    case ATSPI_ROLE_FRAME:
    case ATSPI_ROLE_ALERT:
        return std::string(kAXWindowRole);
    case ATSPI_ROLE_LABEL:
    case ATSPI_ROLE_STATIC:
        return std::string(kAXStaticTextRole);
    case ATSPI_ROLE_APPLICATION:
        return "AXApplication";
    default: {
        gchar* name = atspi_role_get_name(role); // a table look-up, no call
        std::string out = name != nullptr ? name : "unknown";
        g_free(name);
        return out;
    }
    }
}

bool isWindowRole(AtspiRole role) {
    return role == ATSPI_ROLE_WINDOW || role == ATSPI_ROLE_FRAME || role == ATSPI_ROLE_ALERT;
}

// Tries the text interface first and, only without one, the numeric value interface. An element
// with neither answers kAXErrorNoValue, or kAXErrorFailure if the daemon was found hung along the
// way.
AXAttributeRead readValue(const AtspiElement& e) {
    Responsiveness& r = *e.responsiveness;
    GError* error = nullptr;
    AtspiText* text = nullptr;
    {
        CallTimer timer(r);
        text = atspi_accessible_get_text_iface(e.accessible);
        // The lookup's error is only cleared: a null `text` simply falls through to the value
        // interface.
        timer.succeeded(error);
    }
    if (text != nullptr) {
        CallTimer timer(r);
        const gint count = atspi_text_get_character_count(text, &error);
        // A count call that was merely slow also stops here, before the text call, which would
        // wait as long again.
        if (!timer.succeeded(error) || r.hung) {
            g_object_unref(text);
            return {kAXErrorFailure, {}};
        }
        CallTimer textTimer(r);
        gchar* content =
            atspi_text_get_text(text, 0, std::clamp(count, 0, kMaxTextCharacters), &error);
        g_object_unref(text);
        if (!textTimer.succeeded(error)) {
            g_free(content);
            return {kAXErrorFailure, {}};
        }
        return stringRead(content);
    }
    // The interface lookup above may itself have marked the daemon hung.
    if (r.hung) {
        return {kAXErrorFailure, {}};
    }
    AtspiValue* value = nullptr;
    {
        CallTimer timer(r);
        value = atspi_accessible_get_value_iface(e.accessible);
        timer.succeeded(error);
    }
    if (value == nullptr) {
        return {r.hung ? kAXErrorFailure : kAXErrorNoValue, {}};
    }
    CallTimer timer(r);
    const double current = atspi_value_get_current_value(value, &error);
    g_object_unref(value);
    if (!timer.succeeded(error)) {
        return {kAXErrorFailure, {}};
    }
    return {kAXErrorSuccess, current};
}

// With `windowsOnly`, only children with a window role are kept. A child that cannot be read or
// has the wrong role is skipped. Only a hung daemon fails the whole read, discarding the children
// collected so far.
AXAttributeRead readChildren(const AtspiElement& e, bool windowsOnly) {
    Responsiveness& r = *e.responsiveness;
    GError* error = nullptr;
    CallTimer timer(r);
    const gint count = atspi_accessible_get_child_count(e.accessible, &error);
    if (!timer.succeeded(error)) {
        return {kAXErrorFailure, {}};
    }
    std::vector<AXElementRef> children;
    // A failed count of -1 runs no iterations. The loop also stops as soon as any call marks the
    // daemon hung.
    for (gint i = 0; i < std::min(count, kMaxChildren) && !r.hung; ++i) {
        CallTimer childTimer(r);
        AtspiAccessible* child = atspi_accessible_get_child_at_index(e.accessible, i, &error);
        if (!childTimer.succeeded(error) || child == nullptr) {
            if (child != nullptr) {
                g_object_unref(child);
            }
            continue;
        }
        if (windowsOnly) {
            CallTimer roleTimer(r);
            const AtspiRole role = atspi_accessible_get_role(child, &error);
            if (!roleTimer.succeeded(error) || !isWindowRole(role)) {
                g_object_unref(child);
                continue;
            }
        }
        children.push_back(std::make_shared<AtspiElement>(child, e.responsiveness));
    }
    if (r.hung) {
        return {kAXErrorFailure, {}};
    }
    return {kAXErrorSuccess, std::move(children)};
}

} // namespace

AtspiSource::AtspiSource() {
    initialiseAtspi();
}

AtspiSource::~AtspiSource() = default;

// Calls GetId on the bus daemon of the accessibility bus. Any reply within the timeout counts as
// trusted; no bus, no connection or no reply counts as not trusted.
bool AtspiSource::isProcessTrusted() {
    DBusConnection* bus = atspi_get_a11y_bus();
    if (bus == nullptr || dbus_connection_get_is_connected(bus) == FALSE) {
        return false;
    }
    DBusMessage* ping = dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS,
                                                     DBUS_INTERFACE_DBUS, "GetId");
    if (ping == nullptr) {
        return false;
    }
    DBusError error;
    dbus_error_init(&error);
    DBusMessage* reply =
        dbus_connection_send_with_reply_and_block(bus, ping, kCallTimeoutMs, &error);
    dbus_message_unref(ping);
    dbus_error_free(&error);
    if (reply == nullptr) {
        return false;
    }
    dbus_message_unref(reply);
    return true;
}

// Reopens the session connection when it is missing or closed. Returns nothing when it cannot be
// opened or the notifications name has no owner.
std::vector<RunningApplication> AtspiSource::runningApplications() {
    if (!lookup_ || g_dbus_connection_is_closed(lookup_.get()) != FALSE) {
        std::string error;
        lookup_ = banner::openSessionConnection(error);
        if (!lookup_) {
            return {};
        }
    }
    const banner::OwnerLookup owner =
        banner::lookUpOwnerPid(lookup_.get(), banner::kNotificationsName, kCallTimeoutMs);
    if (!owner.pid) {
        return {};
    }
    return {{std::string(kNotificationCenterIdentifier), *owner.pid}};
}

// The first desktop child whose process id matches wins. Each match gets a new Responsiveness, so
// a walk found hung earlier does not fail this one.
AXElementRef AtspiSource::createApplicationElement(int pid) {
    AtspiAccessible* desktop = atspi_get_desktop(0);
    if (desktop == nullptr) {
        return nullptr;
    }
    // The list of applications and their processes come from the registry and the bus, never
    // from the applications themselves: a hung daemon does not hold this up.
    GError* error = nullptr;
    const gint count = atspi_accessible_get_child_count(desktop, &error);
    g_clear_error(&error);
    AXElementRef found;
    for (gint i = 0; i < std::min(count, kMaxChildren) && !found; ++i) {
        AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, i, &error);
        g_clear_error(&error);
        if (app == nullptr) {
            continue;
        }
        const guint appPid = atspi_accessible_get_process_id(app, &error);
        // The pid is compared only when reading it raised no error.
        const bool matches = error == nullptr && static_cast<int>(appPid) == pid;
        g_clear_error(&error);
        if (matches) {
            found = std::make_shared<AtspiElement>(app, std::make_shared<Responsiveness>());
        } else {
            g_object_unref(app);
        }
    }
    g_object_unref(desktop);
    return found;
}

AXAttributeRead AtspiSource::copyAttributeValue(const AXElementRef& element,
                                                std::string_view attribute) {
    // Elements made by another service fail the cast and are refused like elements of a hung
    // daemon.
    const auto* e = dynamic_cast<const AtspiElement*>(element.get());
    if (e == nullptr || e->responsiveness->hung) {
        return {kAXErrorFailure, {}};
    }
    Responsiveness& r = *e->responsiveness;
    GError* error = nullptr;
    if (attribute == kAXChildrenAttribute) {
        return readChildren(*e, false);
    }
    if (attribute == kAXWindowsAttribute) {
        return readChildren(*e, true);
    }
    if (attribute == kAXValueAttribute) {
        return readValue(*e);
    }
    if (attribute == kAXRoleAttribute) {
        CallTimer timer(r);
        const AtspiRole role = atspi_accessible_get_role(e->accessible, &error);
        if (!timer.succeeded(error)) {
            return {kAXErrorFailure, {}};
        }
        return {kAXErrorSuccess, roleName(role)};
    }
    // Title, description and role description share one path: a libatspi getter returning an owned
    // string.
    gchar* (*read)(AtspiAccessible*, GError**) = nullptr;
    if (attribute == kAXTitleAttribute) {
        read = &atspi_accessible_get_name;
    } else if (attribute == kAXDescriptionAttribute) {
        read = &atspi_accessible_get_description;
    } else if (attribute == kAXRoleDescriptionAttribute) {
        read = &atspi_accessible_get_localized_role_name;
    } else {
        // AXHelp included: this libatspi has no help text.
        return {kAXErrorNoValue, {}};
    }
    // The string is freed on failure too; on success stringRead takes it over.
    CallTimer timer(r);
    gchar* text = read(e->accessible, &error);
    if (!timer.succeeded(error)) {
        g_free(text);
        return {kAXErrorFailure, {}};
    }
    return stringRead(text);
}

} // namespace mirelo
