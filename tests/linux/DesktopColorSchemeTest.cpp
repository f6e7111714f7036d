// SPDX-License-Identifier: MIT
// The desktop's light or dark preference followed into the application's palette: a settings
// portal of the test's own on a private session bus, GNOME's key in GSettings' memory backend,
// KDE's kdeglobals in a temporary folder. Run on a bus of its own (dbus-run-session).
#include "platform/linux/desktop/DesktopColorScheme.h"

#include "app/ColorSchemePalette.h"
#include "platform/linux/glib/GLibPtr.h"
#include "platform/linux/glib/SessionBus.h"
#include "support/PumpUntil.h"

#include <QApplication>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace mirelo::test {
namespace {

// The tests rely on DesktopColorScheme finding the settings portal under this well-known name,
// object path and interface; FakePortal claims the name and publishes the interface at the path.
constexpr const char* kPortalName = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kInterface = "org.freedesktop.portal.Settings";

// The Settings interface as portals publish it: version 2 has ReadOne, version 1 only Read.
constexpr const char* kReadOnlyXml = R"(<node><interface name="org.freedesktop.portal.Settings">
  <method name="Read"><arg type="s" direction="in"/><arg type="s" direction="in"/>
    <arg type="v" direction="out"/></method>
  <signal name="SettingChanged"><arg type="s"/><arg type="s"/><arg type="v"/></signal>
</interface></node>)";
// Same interface with ReadOne added. The constructor picks one of the two by hasReadOne, so that
// both the version 2 path and the version 1 path of the reader get exercised.
constexpr const char* kWithReadOneXml = R"(<node><interface name="org.freedesktop.portal.Settings">
  <method name="Read"><arg type="s" direction="in"/><arg type="s" direction="in"/>
    <arg type="v" direction="out"/></method>
  <method name="ReadOne"><arg type="s" direction="in"/><arg type="s" direction="in"/>
    <arg type="v" direction="out"/></method>
  <signal name="SettingChanged"><arg type="s"/><arg type="s"/><arg type="v"/></signal>
</interface></node>)";

// A settings portal that knows one setting, the color scheme, on a connection of its own.
class FakePortal {
public:
    // Opens a connection of its own, publishes the interface at kPortalPath with methodCall as
    // handler, then claims kPortalName. Registering first means a call to the name always finds
    // the object. A missing bus fails the test and returns early, leaving registration_ at 0.
    FakePortal(bool hasReadOne, guint32 colorScheme) : colorScheme_(colorScheme) {
        std::string error;
        connection_ = glib::openSessionConnection(error);
        if (!connection_) {
            ADD_FAILURE() << "no session bus: " << error;
            return;
        }
        glib::Error gerror;
        node_.reset(g_dbus_node_info_new_for_xml(hasReadOne ? kWithReadOneXml : kReadOnlyXml,
                                                 gerror.out()));
        // Only method calls are handled: no property getter or setter is given.
        static const GDBusInterfaceVTable kVTable{&FakePortal::methodCall, nullptr, nullptr, {}};
        registration_ =
            g_dbus_connection_register_object(connection_.get(), kPortalPath, node_->interfaces[0],
                                              &kVTable, this, nullptr, gerror.out());
        EXPECT_NE(registration_, 0U) << gerror.message();
        // Flag 4 is D-Bus's DO_NOT_QUEUE, so a name already owned answers at once instead of
        // queueing this connection; reply 1 means this connection became the primary owner.
        const glib::VariantPtr reply(
            glib::callBus(connection_.get(), "RequestName",
                          g_variant_new("(su)", kPortalName, 4U /* do not queue */), -1, gerror));
        // Stays 0 when the call failed and reply is null, so the check below fails in that case
        // too.
        guint32 result = 0;
        if (reply) {
            g_variant_get(reply.get(), "(u)", &result);
        }
        EXPECT_EQ(result, 1U) << "the portal's name is taken: " << gerror.message();
    }
    // A registration_ of 0 means registering failed or was never reached, so there is nothing to
    // unregister.
    ~FakePortal() {
        if (registration_ != 0) {
            g_dbus_connection_unregister_object(connection_.get(), registration_);
        }
    }
    FakePortal(const FakePortal&) = delete;
    FakePortal& operator=(const FakePortal&) = delete;

    // Stores the value before emitting, so a Read made in reaction to the signal already gets the
    // new one. The null destination broadcasts SettingChanged to every listener.
    void change(guint32 colorScheme) {
        colorScheme_ = colorScheme;
        glib::Error error;
        g_dbus_connection_emit_signal(
            connection_.get(), nullptr, kPortalPath, kInterface, "SettingChanged",
            g_variant_new("(ssv)", "org.freedesktop.appearance", "color-scheme",
                          g_variant_new_uint32(colorScheme)),
            error.out());
        EXPECT_FALSE(error) << error.message();
    }

    // Another namespace's change, which must be let pass.
    void changeElsewhere() {
        // Same signal name and key but another namespace, with a string instead of a uint32. The
        // reader has to skip it by its namespace rather than take it as the color scheme.
        g_dbus_connection_emit_signal(
            connection_.get(), nullptr, kPortalPath, kInterface, "SettingChanged",
            g_variant_new("(ssv)", "org.gnome.desktop.interface", "color-scheme",
                          g_variant_new_string("prefer-light")),
            nullptr);
    }

    // Counts every Read or ReadOne received, including those for settings other than the color
    // scheme.
    int reads() const { return reads_; }

private:
    // Serves Read and ReadOne from one handler: counts the call, answers any setting but
    // appearance/color-scheme with the portal's NotFound error, else the current colorScheme_.
    // Read wraps the value in one more variant, so its reply is (v) holding v holding u, while
    // ReadOne's is (v) holding u.
    static void methodCall(GDBusConnection* /*connection*/, const gchar* /*sender*/,
                           const gchar* /*path*/, const gchar* /*interface*/, const gchar* method,
                           GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
        auto* portal = static_cast<FakePortal*>(self);
        ++portal->reads_;
        const char* space = nullptr;
        const char* key = nullptr;
        // "&s" borrows the strings from parameters without copying, so they need no freeing and
        // live as long as parameters.
        g_variant_get(parameters, "(&s&s)", &space, &key);
        if (std::string_view(space) != "org.freedesktop.appearance" ||
            std::string_view(key) != "color-scheme") {
            g_dbus_method_invocation_return_dbus_error(
                invocation, "org.freedesktop.portal.Error.NotFound", "Requested setting not found");
            return;
        }
        GVariant* value = g_variant_new_uint32(portal->colorScheme_);
        if (std::string_view(method) == "Read") {
            value = g_variant_new_variant(value);
        }
        // g_variant_new takes ownership of the floating values built above, so none of them is
        // unreffed here.
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(v)", value));
    }

    // What the next read answers; change() replaces it.
    guint32 colorScheme_;
    int reads_ = 0;
    // The portal's own connection; it owns kPortalName and sends the signals.
    glib::ConnectionPtr connection_;
    glib::NodeInfoPtr node_;
    guint registration_ = 0;
};

// Looks at the palette QApplication holds right now, so it sees whatever palette was last applied.
bool applicationIsDark() {
    return isDark(QApplication::palette());
}

class DesktopColorSchemeTest : public ::testing::Test {
protected:
    // Each test starts light; otherwise the dark expectations below could pass without the code
    // under test doing anything.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_FALSE(applicationIsDark()) << "the platform's palette is dark already";
    }
    // Puts the palette back to light, so the next test's check in SetUp holds.
    void TearDown() override { applyColorScheme(ColorScheme::Light); }

    // Written through QSaveFile, so the old file is replaced by a rename. A failed ASSERT here
    // only leaves this helper, not the calling test.
    void writeKdeglobals(const QByteArray& content) const {
        QSaveFile file(kdeglobals());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        ASSERT_TRUE(file.commit()); // written anew and renamed over the old, as KDE does
    }
    QString kdeglobals() const { return folder.filePath(QStringLiteral("kdeglobals")); }

    QTemporaryDir folder;
};

// Runs once against a portal with ReadOne and once with Read only. kdeglobals says light, so a
// dark palette can only have come from the portal.
TEST_F(DesktopColorSchemeTest, PortalAnswerAndItsChangesSetTheApplicationPalette) {
    for (const bool hasReadOne : {true, false}) {
        SCOPED_TRACE(hasReadOne ? "version 2: ReadOne" : "version 1: Read only");
        // 1 is the dark preference, as the expectations that follow show.
        FakePortal portal(hasReadOne, 1);
        // KDE's file says light: the portal speaks for the desktop.
        writeKdeglobals("[Colors:Window]\nBackgroundNormal=239,240,241\n");
        DesktopColorScheme scheme(kdeglobals());
        followColorScheme(scheme);
        EXPECT_TRUE(pumpUntil(applicationIsDark)) << "the portal's first answer";
        EXPECT_EQ(scheme.colorScheme(), ColorScheme::Dark);

        // Must not move the palette; only the change(0) after it is expected to turn it light.
        portal.changeElsewhere();
        portal.change(0); // no preference: KDE's light
        EXPECT_TRUE(pumpUntil([] { return !applicationIsDark(); }));
        portal.change(1);
        EXPECT_TRUE(pumpUntil(applicationIsDark));
        // 2 is the light preference; the scheme reports Light after it.
        portal.change(2);
        EXPECT_TRUE(pumpUntil([] { return !applicationIsDark(); }));
        EXPECT_EQ(scheme.colorScheme(), ColorScheme::Light);
        // The next iteration starts by expecting the portal's answer to turn a light palette dark,
        // so the palette is reset here before the portal and scheme go out of scope.
        applyColorScheme(ColorScheme::Light);
    }
}

// No FakePortal in this test, so kdeglobals is the source. The file is replaced by rename,
// removed, written anew and finally truncated in place, and each step must reach the palette.
TEST_F(DesktopColorSchemeTest, WithoutAPortalKdeglobalsIsFollowedAsItIsRewrittenRemovedAndBack) {
    writeKdeglobals("[General]\nColorScheme=BreezeLight\n");
    DesktopColorScheme scheme(kdeglobals());
    followColorScheme(scheme);
    EXPECT_FALSE(applicationIsDark());

    // A dark scheme name and a dark window background (red 32, green 35, blue 38).
    writeKdeglobals(
        "[General]\nColorScheme=BreezeDark\n[Colors:Window]\nBackgroundNormal=32,35,38\n");
    EXPECT_TRUE(pumpUntil(applicationIsDark));
    ASSERT_TRUE(QFile::remove(kdeglobals()));
    // With no file left, the palette is expected to fall back to light.
    EXPECT_TRUE(pumpUntil([] { return !applicationIsDark(); }));
    writeKdeglobals("[General]\nColorScheme=BreezeDark\n");
    EXPECT_TRUE(pumpUntil(applicationIsDark));
    // Written again in place, without a rename.
    QFile file(kdeglobals());
    // Truncating and writing through QFile rewrites the same file with no rename, unlike
    // writeKdeglobals; the palette has to follow this kind of change as well.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A scheme name without Dark and no dark background, expected to read as light.
    file.write("[General]\nColorScheme=BreezeClassic\n");
    file.close();
    EXPECT_TRUE(pumpUntil([] { return !applicationIsDark(); }));
}

// Skipped where the schema or its color-scheme key is not installed.
TEST_F(DesktopColorSchemeTest, WithoutAPortalGnomesKeyIsFollowed) {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    const glib::SettingsSchemaPtr schema(
        source != nullptr
            ? g_settings_schema_source_lookup(source, "org.gnome.desktop.interface", TRUE)
            : nullptr);
    if (!schema || g_settings_schema_has_key(schema.get(), "color-scheme") == FALSE) {
        GTEST_SKIP() << "GNOME's org.gnome.desktop.interface color-scheme is not installed";
    }
    // Refuses to run unless GSETTINGS_BACKEND is memory, so the writes below stay inside this
    // process.
    ASSERT_EQ(qgetenv("GSETTINGS_BACKEND"), "memory") << "the test would change the user's setting";
    const glib::ObjectPtr<GSettings> settings(g_settings_new("org.gnome.desktop.interface"));
    g_settings_set_string(settings.get(), "color-scheme", "prefer-dark");
    DesktopColorScheme scheme(kdeglobals()); // no file there
    followColorScheme(scheme);
    // No pumping: the key has to be read while the scheme is built or followed.
    EXPECT_TRUE(applicationIsDark()) << "read at the start";

    g_settings_set_string(settings.get(), "color-scheme", "default");
    EXPECT_TRUE(pumpUntil([] { return !applicationIsDark(); }));
    g_settings_set_string(settings.get(), "color-scheme", "prefer-dark");
    EXPECT_TRUE(pumpUntil(applicationIsDark));
    // Puts the key back to its default for any later test in the same process.
    g_settings_reset(settings.get(), "color-scheme");
}

} // namespace
} // namespace mirelo::test
