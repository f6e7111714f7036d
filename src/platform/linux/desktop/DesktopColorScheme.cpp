// SPDX-License-Identifier: MIT
#include "platform/linux/desktop/DesktopColorScheme.h"

#include "platform/linux/desktop/ColorSchemeSettings.h"
#include "platform/linux/glib/GLibPtr.h"
#include "platform/linux/glib/SessionBus.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLoggingCategory>
#include <QStandardPaths>

#include <optional>
#include <string>
#include <string_view>

namespace mirelo {
namespace {

Q_LOGGING_CATEGORY(lcAppearance, "mirelo.appearance", QtWarningMsg)

constexpr const char* kPortalName = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kSettingsInterface = "org.freedesktop.portal.Settings";
constexpr const char* kAppearanceNamespace = "org.freedesktop.appearance";
constexpr const char* kColorSchemeKey = "color-scheme";

constexpr const char* kGnomeInterfaceSchema = "org.gnome.desktop.interface";

// The portal, on a session-bus connection of its own. Its SettingChanged signal is subscribed
// before the first read, so that no change falls between the two. The calls are cancelled, and
// the subscription ended, when this goes.
struct Portal {
    glib::ObjectPtr<GCancellable> cancellable{g_cancellable_new()};
    glib::ConnectionPtr connection;
    guint subscription = 0;

    Portal() = default;
    Portal(const Portal&) = delete;
    Portal& operator=(const Portal&) = delete;
    ~Portal() {
        g_cancellable_cancel(cancellable.get());
        if (subscription != 0) {
            g_dbus_connection_signal_unsubscribe(connection.get(), subscription);
        }
    }
};

// GNOME's key, through GSettings. GSettings' usual backend, dconf, learns of changes over GLib's
// shared session-bus connection, which by default ends the process when the bus goes away (a
// session bus restarted under a running program). That connection is held here with the exit
// turned off, for as long as dconf may use it.
struct Gnome {
    glib::ObjectPtr<GDBusConnection> sharedBus;
    glib::ObjectPtr<GSettings> settings;
    gulong handler = 0;

    Gnome() = default;
    Gnome(const Gnome&) = delete;
    Gnome& operator=(const Gnome&) = delete;
    ~Gnome() {
        if (handler != 0) {
            g_signal_handler_disconnect(settings.get(), handler);
        }
    }

    // Null where the schema or its key (GNOME 42 and later) is not installed.
    static std::unique_ptr<Gnome> open() {
        GSettingsSchemaSource* source = g_settings_schema_source_get_default(); // not owned
        if (source == nullptr) {
            return nullptr;
        }
        const glib::SettingsSchemaPtr schema(
            g_settings_schema_source_lookup(source, kGnomeInterfaceSchema, TRUE));
        if (!schema || g_settings_schema_has_key(schema.get(), kColorSchemeKey) == FALSE) {
            return nullptr;
        }
        auto gnome = std::make_unique<Gnome>();
        gnome->sharedBus.reset(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
        if (gnome->sharedBus) {
            g_dbus_connection_set_exit_on_close(gnome->sharedBus.get(), FALSE);
        }
        gnome->settings.reset(g_settings_new_full(schema.get(), nullptr, nullptr));
        return gnome;
    }

    SchemePreference read() const {
        const glib::CharPtr value(g_settings_get_string(settings.get(), kColorSchemeKey));
        return gnomeColorScheme(value ? value.get() : "");
    }
};

} // namespace

// The three settings and the scheme they make. Every GLib callback here points at this object,
// which owns what calls them: the portal's calls are cancelled and its subscription ended, and
// the GSettings handler disconnected, before it goes (members go in reverse order).
class DesktopColorScheme::Readings {
public:
    explicit Readings(QString kdeglobals) : kdeglobals_(std::move(kdeglobals)) {
        // KDE writes its files anew and renames them over the old ones, which ends a watch on
        // the file: its folder is watched too, and the file watched again whenever it is back.
        const auto reread = [this] {
            readKdeglobals();
            update();
        };
        QObject::connect(&kdeWatch_, &QFileSystemWatcher::fileChanged, &kdeWatch_, reread);
        QObject::connect(&kdeWatch_, &QFileSystemWatcher::directoryChanged, &kdeWatch_, reread);
        const QString folder = QFileInfo(kdeglobals_).absolutePath();
        if (QFileInfo(folder).isDir()) {
            kdeWatch_.addPath(folder);
        }
        readKdeglobals();
        watchGnome();
        update();
        askPortal();
    }

    ColorScheme scheme() const { return scheme_; }
    void onChange(std::function<void(ColorScheme)> changed) { changed_ = std::move(changed); }

private:
    void watchGnome() {
        gnomeSettings_ = Gnome::open();
        if (!gnomeSettings_) {
            qCInfo(lcAppearance) << "GNOME's color-scheme setting is not installed";
            return;
        }
        // GSettings tells of changes only to a key read since the handler was connected.
        gnomeSettings_->handler = g_signal_connect(
            gnomeSettings_->settings.get(), "changed::color-scheme",
            G_CALLBACK(+[](GSettings* /*settings*/, gchar* /*key*/, gpointer self) {
                auto* readings = static_cast<Readings*>(self);
                readings->gnome_ = readings->gnomeSettings_->read();
                readings->update();
            }),
            this);
        gnome_ = gnomeSettings_->read();
    }

    void askPortal() {
        portal_ = std::make_unique<Portal>();
        glib::openSessionConnectionAsync(
            portal_->cancellable.get(),
            [this](glib::ConnectionPtr connection, const glib::Error& error) {
                if (!connection) {
                    qCInfo(lcAppearance)
                        << "no session bus for the settings portal:" << error.message().c_str();
                    return;
                }
                portal_->connection = std::move(connection);
                portal_->subscription = g_dbus_connection_signal_subscribe(
                    portal_->connection.get(), kPortalName, kSettingsInterface, "SettingChanged",
                    kPortalPath, kAppearanceNamespace, G_DBUS_SIGNAL_FLAGS_NONE, &settingChanged,
                    this, nullptr);
                readPortal("ReadOne");
            });
    }

    static void settingChanged(GDBusConnection* /*connection*/, const gchar* /*sender*/,
                               const gchar* /*path*/, const gchar* /*interface*/,
                               const gchar* /*signal*/, GVariant* parameters, gpointer self) {
        if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ssv)"))) {
            return;
        }
        const char* space = nullptr;
        const char* key = nullptr;
        g_variant_get(parameters, "(&s&s@v)", &space, &key, nullptr);
        if (std::string_view(space) != kAppearanceNamespace ||
            std::string_view(key) != kColorSchemeKey) {
            return;
        }
        const glib::VariantPtr value(g_variant_get_child_value(parameters, 2));
        static_cast<Readings*>(self)->setPortal(portalColorScheme(value.get()));
    }

    void readPortal(const char* method) {
        // ReadOne came with version 2 of the interface; Read, which every version has, wraps
        // the value in one more variant.
        glib::callAsync(portal_->connection.get(), kPortalName, kPortalPath, kSettingsInterface,
                        method, g_variant_new("(ss)", kAppearanceNamespace, kColorSchemeKey),
                        G_VARIANT_TYPE("(v)"), -1, portal_->cancellable.get(),
                        [this, method](glib::VariantPtr reply, const glib::Error& error) {
                            if (!reply) {
                                if (std::string_view(method) == "ReadOne" &&
                                    glib::remoteErrorName(error) ==
                                        "org.freedesktop.DBus.Error.UnknownMethod") {
                                    readPortal("Read");
                                    return;
                                }
                                qCInfo(lcAppearance) << "no answer from the settings portal:"
                                                     << error.message().c_str();
                                return;
                            }
                            const glib::VariantPtr value(g_variant_get_child_value(reply.get(), 0));
                            setPortal(portalColorScheme(value.get()));
                        });
    }

    void readKdeglobals() {
        QFile file(kdeglobals_);
        if (!file.open(QIODevice::ReadOnly)) {
            kde_.reset();
        } else {
            const QByteArray content = file.readAll();
            kde_ = kdeColorScheme(
                std::string_view(content.constData(), static_cast<size_t>(content.size())));
            if (!kdeWatch_.files().contains(kdeglobals_)) {
                kdeWatch_.addPath(kdeglobals_);
            }
        }
    }

    void setPortal(std::optional<SchemePreference> preference) {
        portalAnswer_ = preference;
        update();
    }

    void update() {
        const SchemeChoice choice = chooseColorScheme(portalAnswer_, gnome_, kde_);
        if (choice.scheme == scheme_ && decided_) {
            return;
        }
        decided_ = true;
        qCInfo(lcAppearance).noquote() << QString::fromStdString(choice.reason);
        scheme_ = choice.scheme;
        if (changed_) {
            changed_(scheme_);
        }
    }

    std::optional<SchemePreference> portalAnswer_;
    std::optional<SchemePreference> gnome_;
    std::optional<SchemePreference> kde_;
    ColorScheme scheme_ = ColorScheme::Light;
    bool decided_ = false; // the first decision is logged, also when it is light
    std::function<void(ColorScheme)> changed_;
    QString kdeglobals_;
    QFileSystemWatcher kdeWatch_;
    std::unique_ptr<Gnome> gnomeSettings_;
    std::unique_ptr<Portal> portal_;
};

DesktopColorScheme::DesktopColorScheme(const QString& kdeglobals)
    : readings_(std::make_unique<Readings>(kdeglobals)) {}

DesktopColorScheme::~DesktopColorScheme() = default;

QString DesktopColorScheme::userKdeglobals() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/kdeglobals");
}

ColorScheme DesktopColorScheme::colorScheme() const {
    return readings_->scheme();
}

void DesktopColorScheme::onChange(std::function<void(ColorScheme)> changed) {
    readings_->onChange(std::move(changed));
}

} // namespace mirelo
