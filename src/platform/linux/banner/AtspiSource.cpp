// SPDX-License-Identifier: MIT
#include "platform/linux/banner/AtspiSource.h"

#include "platform/linux/banner/BannerBus.h"
#include "platform/linux/banner/BannerText.h"
#include "platform/linux/glib/GLibPtr.h"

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
// The byte limit is reused as a character cap for atspi_text_get_text, so a single read never asks
// for more characters than the banner allows bytes.
constexpr int kMaxTextCharacters = static_cast<int>(banner::kMaxTextBytes);

// Shared by an application element and every element reached from it: once a call has timed
// out, the daemon is taken for hung and the rest of the walk fails at once.
struct Responsiveness {
    // Set by CallTimer and never cleared, so every element that shares this object fails from then
    // on.
    bool hung = false;
};

class AtspiElement final : public AXElement {
public:
    // Each element holds its own accessible and shares the walk's Responsiveness with the element
    // it was read from.
    AtspiElement(glib::ObjectPtr<AtspiAccessible> object, std::shared_ptr<Responsiveness> owner)
        : accessible(std::move(object)), responsiveness(std::move(owner)) {}

    const glib::ObjectPtr<AtspiAccessible> accessible;
    const std::shared_ptr<Responsiveness> responsiveness;
};

// Lets unique_ptr release libdbus messages with dbus_message_unref.
struct DBusMessageUnref {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using DBusMessagePtr = std::unique_ptr<DBusMessage, DBusMessageUnref>;

// Times one call into the daemon; a slow one marks the daemon hung.
class CallTimer {
public:
    explicit CallTimer(Responsiveness& r) : responsiveness_(r), start_(Clock::now()) {}
    CallTimer(const CallTimer&) = delete;
    CallTimer& operator=(const CallTimer&) = delete;
    // Whether the call succeeded; clears `error`.
    bool succeeded(glib::Error& error) {
        // Measured even when the call succeeded, so a late answer still marks the daemon hung.
        // kHungAfter is four fifths of kCallTimeoutMs (800 ms for a 1000 ms timeout), so a call
        // that ran into the timeout always passes it.
        if (Clock::now() - start_ >= kHungAfter) {
            responsiveness_.hung = true;
        }
        const bool ok = !error;
        // Cleared so the same Error can be handed to the next call's out().
        error.clear();
        return ok;
    }

private:
    Responsiveness& responsiveness_;
    Clock::time_point start_;
};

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

AXAttributeRead stringRead(const glib::CharPtr& text) {
    // A null string from libatspi reads as empty text, not as an error.
    return {kAXErrorSuccess, banner::plainText(text ? text.get() : "")};
}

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
        // Roles without their own mapping fall back to libatspi's name for the role.
        const glib::CharPtr name(atspi_role_get_name(role)); // a table look-up, no call
        return name ? name.get() : "unknown";
    }
    }
}

// The same three roles that roleName maps to kAXWindowRole.
bool isWindowRole(AtspiRole role) {
    return role == ATSPI_ROLE_WINDOW || role == ATSPI_ROLE_FRAME || role == ATSPI_ROLE_ALERT;
}

AXAttributeRead readValue(const AtspiElement& e) {
    Responsiveness& r = *e.responsiveness;
    glib::Error error;
    glib::ObjectPtr<AtspiText> text;
    {
        CallTimer timer(r);
        // Only the timing of this lookup counts: a null text interface moves on to the value
        // interface.
        text.reset(atspi_accessible_get_text_iface(e.accessible.get()));
        timer.succeeded(error);
    }
    if (text) {
        CallTimer timer(r);
        const gint count = atspi_text_get_character_count(text.get(), error.out());
        // This also stops when the count call answered but slowly, because r.hung is checked as
        // well.
        if (!timer.succeeded(error) || r.hung) {
            return {kAXErrorFailure, {}};
        }
        CallTimer textTimer(r);
        const glib::CharPtr content(atspi_text_get_text(
            text.get(), 0, std::clamp(count, 0, kMaxTextCharacters), error.out()));
        if (!textTimer.succeeded(error)) {
            return {kAXErrorFailure, {}};
        }
        return stringRead(content);
    }
    // Without a text interface, a hang during that lookup fails here before the value interface is
    // asked for.
    if (r.hung) {
        return {kAXErrorFailure, {}};
    }
    glib::ObjectPtr<AtspiValue> value;
    {
        CallTimer timer(r);
        value.reset(atspi_accessible_get_value_iface(e.accessible.get()));
        timer.succeeded(error);
    }
    if (!value) {
        // A missing value interface is NoValue unless the lookup itself marked the daemon hung.
        return {r.hung ? kAXErrorFailure : kAXErrorNoValue, {}};
    }
    CallTimer timer(r);
    const double current = atspi_value_get_current_value(value.get(), error.out());
    if (!timer.succeeded(error)) {
        return {kAXErrorFailure, {}};
    }
    // The current value is returned as a number, not as text.
    return {kAXErrorSuccess, current};
}

AXAttributeRead readChildren(const AtspiElement& e, bool windowsOnly) {
    Responsiveness& r = *e.responsiveness;
    glib::Error error;
    CallTimer timer(r);
    const gint count = atspi_accessible_get_child_count(e.accessible.get(), error.out());
    if (!timer.succeeded(error)) {
        return {kAXErrorFailure, {}};
    }
    std::vector<AXElementRef> children;
    // At most kMaxChildren indices are visited, and the loop stops as soon as a call marks the
    // daemon hung; a negative count visits none.
    for (gint i = 0; i < std::min(count, kMaxChildren) && !r.hung; ++i) {
        CallTimer childTimer(r);
        glib::ObjectPtr<AtspiAccessible> child(
            atspi_accessible_get_child_at_index(e.accessible.get(), i, error.out()));
        // A child that fails or comes back null is skipped instead of failing the whole read.
        if (!childTimer.succeeded(error) || !child) {
            continue;
        }
        if (windowsOnly) {
            CallTimer roleTimer(r);
            const AtspiRole role = atspi_accessible_get_role(child.get(), error.out());
            // With windowsOnly set, a child whose role cannot be read is left out.
            if (!roleTimer.succeeded(error) || !isWindowRole(role)) {
                continue;
            }
        }
        children.push_back(std::make_shared<AtspiElement>(std::move(child), e.responsiveness));
    }
    // A hang partway through discards the children already gathered, so a partial list is never
    // returned.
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

bool AtspiSource::isProcessTrusted() {
    // The check passes only when the accessibility bus's daemon answers a GetId call within
    // kCallTimeoutMs.
    DBusConnection* bus = atspi_get_a11y_bus();
    if (bus == nullptr || dbus_connection_get_is_connected(bus) == FALSE) {
        return false;
    }
    const DBusMessagePtr ping(dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS,
                                                           DBUS_INTERFACE_DBUS, "GetId"));
    if (!ping) {
        return false;
    }
    DBusError error;
    dbus_error_init(&error);
    const DBusMessagePtr reply(
        dbus_connection_send_with_reply_and_block(bus, ping.get(), kCallTimeoutMs, &error));
    // Freed whether or not it was set; only the presence of a reply decides the result.
    dbus_error_free(&error);
    return reply != nullptr;
}

std::vector<RunningApplication> AtspiSource::runningApplications() {
    // The session connection is opened only when it is missing or closed, and is kept in lookup_
    // for later calls.
    if (!lookup_ || g_dbus_connection_is_closed(lookup_.get()) != FALSE) {
        std::string error;
        lookup_ = glib::openSessionConnection(error);
        if (!lookup_) {
            return {};
        }
    }
    const banner::OwnerLookup owner =
        banner::lookUpOwnerPid(lookup_.get(), banner::kNotificationsName, kCallTimeoutMs);
    // When the notifications name has no owner, or its pid is unknown, the list is empty.
    if (!owner.pid) {
        return {};
    }
    // At most one entry is returned: the notification server's pid under the fixed identifier.
    return {{std::string(kNotificationCenterIdentifier), *owner.pid}};
}

AXElementRef AtspiSource::createApplicationElement(int pid) {
    const glib::ObjectPtr<AtspiAccessible> desktop(atspi_get_desktop(0));
    if (!desktop) {
        return nullptr;
    }
    // The list of applications and their processes come from the registry and the bus, never
    // from the applications themselves: a hung daemon does not hold this up.
    glib::Error error;
    // These registry calls are not timed and cannot mark anything hung, unlike the calls on
    // elements.
    const gint count = atspi_accessible_get_child_count(desktop.get(), error.out());
    for (gint i = 0; i < std::min(count, kMaxChildren); ++i) {
        glib::ObjectPtr<AtspiAccessible> app(
            atspi_accessible_get_child_at_index(desktop.get(), i, error.out()));
        if (!app) {
            continue;
        }
        const guint appPid = atspi_accessible_get_process_id(app.get(), error.out());
        if (!error && static_cast<int>(appPid) == pid) {
            // The first application with a matching pid wins. It gets a fresh Responsiveness, so a
            // hang in an earlier walk does not fail this one.
            return std::make_shared<AtspiElement>(std::move(app),
                                                  std::make_shared<Responsiveness>());
        }
    }
    return nullptr;
}

AXAttributeRead AtspiSource::copyAttributeValue(const AXElementRef& element,
                                                std::string_view attribute) {
    const auto* e = dynamic_cast<const AtspiElement*>(element.get());
    // An element of another type, or of a walk already marked hung, fails without any call.
    if (e == nullptr || e->responsiveness->hung) {
        return {kAXErrorFailure, {}};
    }
    Responsiveness& r = *e->responsiveness;
    glib::Error error;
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
        const AtspiRole role = atspi_accessible_get_role(e->accessible.get(), error.out());
        if (!timer.succeeded(error)) {
            return {kAXErrorFailure, {}};
        }
        return {kAXErrorSuccess, roleName(role)};
    }
    // The three string attributes share one timed call through a pointer to the matching libatspi
    // getter.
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
    CallTimer timer(r);
    const glib::CharPtr text(read(e->accessible.get(), error.out()));
    if (!timer.succeeded(error)) {
        return {kAXErrorFailure, {}};
    }
    // Strings are passed through banner::plainText, just as text read through the text interface
    // is.
    return stringRead(text);
}

} // namespace mirelo
