// SPDX-License-Identifier: MIT
#include "app/StatusNotifierItem.h"

#include "app/AppIcon.h"
#include "app/DBusMenu.h"
#include "app/StatusNotifierItemAdaptor.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QLoggingCategory>

namespace mirelo::sni {

// Writes a Pixmap as the protocol's (iiay) structure. The field order must match the signature,
// and operator>> below reads the same order back; qDBusRegisterMetaType needs both operators.
QDBusArgument& operator<<(QDBusArgument& argument, const Pixmap& pixmap) {
    argument.beginStructure();
    argument << pixmap.width << pixmap.height << pixmap.argb;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Pixmap& pixmap) {
    argument.beginStructure();
    argument >> pixmap.width >> pixmap.height >> pixmap.argb;
    argument.endStructure();
    return argument;
}

// Writes a ToolTip as (sa(iiay)ss). The pixmap list is marshalled element by element through the
// Pixmap operators above.
QDBusArgument& operator<<(QDBusArgument& argument, const ToolTip& tip) {
    argument.beginStructure();
    argument << tip.iconName << tip.pixmaps << tip.title << tip.text;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ToolTip& tip) {
    argument.beginStructure();
    argument >> tip.iconName >> tip.pixmaps >> tip.title >> tip.text;
    argument.endStructure();
    return argument;
}

} // namespace mirelo::sni

namespace mirelo {
namespace {

// Only warnings and worse are shown by default, so the qCInfo lines below appear only when the
// category is enabled through Qt's logging rules.
Q_LOGGING_CATEGORY(lcTray, "mirelo.tray", QtWarningMsg)

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
// The watcher's object path. registerWithWatcher also uses kWatcherService as the interface name.
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
// The path where publish() exports the adaptor, and the one the destructor unregisters.
const QString kItemPath = QStringLiteral("/StatusNotifierItem");

// The sizes hosts draw tray icons at, from a 16 px panel to a large one at twice the density.
QList<sni::Pixmap> pixmapsOf(const QIcon& icon) {
    QList<sni::Pixmap> pixmaps;
    // Each requested size gives one Pixmap, and its pixel data is moved out of the IconPixels.
    // Hosts pick among these sizes.
    for (IconPixels& picture : iconPixels(icon, {16, 22, 24, 32, 48, 64})) {
        pixmaps.append({picture.width, picture.height, std::move(picture.argb)});
    }
    return pixmaps;
}

} // namespace

// The pixmaps are computed once, here, from the icon given to the item's constructor, and
// IconPixmap returns this same list on every read. The adaptor is parented to the item, so it is
// deleted with it.
StatusNotifierItemAdaptor::StatusNotifierItemAdaptor(StatusNotifierItem& item)
    : QDBusAbstractAdaptor(&item), item_(item), pixmaps_(pixmapsOf(item.icon_)) {}

namespace {

// Hosts that do not know where they were clicked send 0,0.
std::optional<QPoint> positionOf(int x, int y) {
    // A click at the screen's top-left corner also reports 0,0, so it is treated as an unknown
    // position too.
    if (x == 0 && y == 0) {
        return std::nullopt;
    }
    return QPoint(x, y);
}

} // namespace

void StatusNotifierItemAdaptor::Activate(int x, int y) {
    emit item_.activated(positionOf(x, y));
}

// With no menu, a right click falls back to the same signal as a left click.
void StatusNotifierItemAdaptor::ContextMenu(int x, int y) {
    if (item_.menu_ != nullptr) {
        emit item_.contextMenuRequested(positionOf(x, y));
    } else {
        emit item_.activated(positionOf(x, y));
    }
}

QDBusObjectPath StatusNotifierItemAdaptor::menu() const {
    // Hosts that find no menu at this path call ContextMenu instead.
    return QDBusObjectPath(
        QString::fromLatin1(item_.menu_ != nullptr ? DBusMenu::kPath : "/NO_DBUSMENU"));
}

// isServiceRegistered is a blocking call to the bus daemon. A connection without a daemon
// interface, or a failed call, counts as no watcher.
bool StatusNotifierItem::watcherRegistered(const QDBusConnection& bus) {
    const QDBusConnectionInterface* daemon = bus.interface();
    return daemon != nullptr && daemon->isServiceRegistered(kWatcherService).value();
}

StatusNotifierItem::StatusNotifierItem(QDBusConnection bus, QString id, QString title,
                                       const QIcon& icon, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), id_(std::move(id)), title_(std::move(title)),
      icon_(icon) {
    // The custom types must be registered with QtDBus before a host reads IconPixmap or ToolTip.
    qDBusRegisterMetaType<sni::Pixmap>();
    qDBusRegisterMetaType<QList<sni::Pixmap>>();
    qDBusRegisterMetaType<sni::ToolTip>();
    // The adaptor becomes a child of this object, so no pointer to it is kept. registerObject with
    // ExportAdaptors finds it there.
    new StatusNotifierItemAdaptor(*this);
}

// The bus registrations are undone only after a successful publish(). The connection's base name
// is never released, because it was never requested.
StatusNotifierItem::~StatusNotifierItem() {
    if (published_) {
        bus_.unregisterObject(kItemPath);
        if (serviceName_ != bus_.baseService()) {
            bus_.unregisterService(serviceName_);
        }
    }
}

void StatusNotifierItem::setMenu(QMenu& menu) {
    // The DBusMenu is parented to the item. It goes onto the bus only when publish() calls its
    // publish().
    menu_ = new DBusMenu(menu, this);
}

bool StatusNotifierItem::publish() {
    // ExportAdaptors exports the StatusNotifierItemAdaptor child, not this object's own slots and
    // signals.
    if (!bus_.registerObject(kItemPath, this, QDBusConnection::ExportAdaptors)) {
        qCWarning(lcTray).noquote()
            << "the session bus refused the tray icon's object:" << bus_.lastError().message();
        return false;
    }
    // This is set as soon as the object is on the bus, so the destructor unregisters it even if
    // later steps fail.
    published_ = true;
    // Before the host hears of the item, so that the menu it names is there.
    if (menu_ != nullptr && !menu_->publish(bus_)) {
        qCWarning(lcTray).noquote()
            << "the session bus refused the tray icon's menu:" << bus_.lastError().message();
        // After a failure the menu is dropped, so menu() reports /NO_DBUSMENU and ContextMenu
        // falls back to activated.
        delete menu_;
        menu_ = nullptr;
    }
    // The name hosts expect an item to have; where it cannot be had, the connection's own.
    serviceName_ =
        QStringLiteral("org.kde.StatusNotifierItem-%1-1").arg(QCoreApplication::applicationPid());
    // When the name cannot be registered, the unique name serves instead, and the destructor skips
    // releasing it.
    if (!bus_.registerService(serviceName_)) {
        qCInfo(lcTray).noquote() << "no name of its own for the tray icon ("
                                 << bus_.lastError().message() << "): using" << bus_.baseService();
        serviceName_ = bus_.baseService();
    }
    // Only registrations are watched. A watcher that disappears changes nothing until a new one
    // appears and triggers registration again.
    watcher_ = new QDBusServiceWatcher(kWatcherService, bus_,
                                       QDBusServiceWatcher::WatchForRegistration, this);
    connect(watcher_, &QDBusServiceWatcher::serviceRegistered, this,
            [this] { registerWithWatcher(); });
    // This first attempt is for a watcher that is already running. If none is, the call fails and
    // the failure is only logged.
    registerWithWatcher();
    return true;
}

void StatusNotifierItem::registerWithWatcher() {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kWatcherService, kWatcherPath, kWatcherService,
                                       QStringLiteral("RegisterStatusNotifierItem"));
    call << serviceName_;
    // The call is asynchronous, so publish() does not wait for the host. The pending watcher is
    // parented to this item and deleted once the call has finished.
    auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [](QDBusPendingCallWatcher* done) {
        // A reply with no result types carries only success or an error.
        const QDBusPendingReply<> reply = *done;
        if (reply.isError()) {
            qCWarning(lcTray).noquote()
                << "the tray host did not take the icon:" << reply.error().message();
        } else {
            qCInfo(lcTray) << "the tray host took the icon";
        }
        done->deleteLater();
    });
}

} // namespace mirelo
