// SPDX-License-Identifier: MIT
#include "app/StatusNotifierItem.h"

#include "app/AppIcon.h"

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QList>
#include <QLoggingCategory>

namespace mirelo::sni {

// The protocol's picture, (iiay): width, height, ARGB32 pixels in network byte order.
struct Pixmap {
    int width = 0;
    int height = 0;
    QByteArray argb;
};

// The protocol's tool tip, (sa(iiay)ss): icon name, pictures, title, text.
struct ToolTip {
    QString iconName;
    QList<Pixmap> pixmaps;
    QString title;
    QString text;
};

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

Q_DECLARE_METATYPE(mirelo::sni::Pixmap)
Q_DECLARE_METATYPE(mirelo::sni::ToolTip)

namespace mirelo {
namespace {

Q_LOGGING_CATEGORY(lcTray, "mirelo.tray", QtWarningMsg)

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString kItemPath = QStringLiteral("/StatusNotifierItem");

// The sizes hosts draw tray icons at, from a 16 px panel to a large one at twice the density.
QList<sni::Pixmap> pixmapsOf(const QIcon& icon) {
    QList<sni::Pixmap> pixmaps;
    for (IconPixels& picture : iconPixels(icon, {16, 22, 24, 32, 48, 64})) {
        pixmaps.append({picture.width, picture.height, std::move(picture.argb)});
    }
    return pixmaps;
}

} // namespace

// The item's interface on the bus: its properties (all fixed: the icon is the same whatever the
// program does) and the host's calls. A child of the item, as QtDBus adaptors are.
class StatusNotifierItemAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconThemePath READ empty)
    Q_PROPERTY(QDBusObjectPath Menu READ menu)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QString IconName READ iconName)
    Q_PROPERTY(QList<mirelo::sni::Pixmap> IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ empty)
    Q_PROPERTY(QList<mirelo::sni::Pixmap> OverlayIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionIconName READ empty)
    Q_PROPERTY(QList<mirelo::sni::Pixmap> AttentionIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionMovieName READ empty)
    Q_PROPERTY(mirelo::sni::ToolTip ToolTip READ toolTip)
public:
    explicit StatusNotifierItemAdaptor(StatusNotifierItem& item)
        : QDBusAbstractAdaptor(&item), item_(item), pixmaps_(pixmapsOf(item.icon_)) {}

    QString category() const { return QStringLiteral("ApplicationStatus"); }
    QString id() const { return item_.id_; }
    QString title() const { return item_.title_; }
    QString status() const { return QStringLiteral("Active"); }
    int windowId() const { return 0; }
    // No menu over the bus: a click of either button opens the popover.
    QDBusObjectPath menu() const { return QDBusObjectPath(QStringLiteral("/NO_DBUSMENU")); }
    bool itemIsMenu() const { return false; }
    QString iconName() const { return item_.icon_.name(); }
    QList<sni::Pixmap> iconPixmap() const { return pixmaps_; }
    QString empty() const { return {}; }
    QList<sni::Pixmap> noPixmaps() const { return {}; }
    sni::ToolTip toolTip() const { return {{}, {}, item_.title_, {}}; }

public slots:
    void Activate(int x, int y) { emit item_.activated(positionOf(x, y)); }
    void ContextMenu(int x, int y) { emit item_.activated(positionOf(x, y)); }
    // A middle click and the wheel do nothing.
    void SecondaryActivate(int x, int y) {
        Q_UNUSED(x)
        Q_UNUSED(y)
    }
    void Scroll(int delta, const QString& orientation) {
        Q_UNUSED(delta)
        Q_UNUSED(orientation)
    }

private:
    static std::optional<QPoint> positionOf(int x, int y) {
        if (x == 0 && y == 0) {
            return std::nullopt;
        }
        return QPoint(x, y);
    }

    StatusNotifierItem& item_;
    QList<sni::Pixmap> pixmaps_;
};

bool StatusNotifierItem::watcherRegistered(const QDBusConnection& bus) {
    const QDBusConnectionInterface* daemon = bus.interface();
    return daemon != nullptr && daemon->isServiceRegistered(kWatcherService).value();
}

StatusNotifierItem::StatusNotifierItem(QDBusConnection bus, QString id, QString title,
                                       const QIcon& icon, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), id_(std::move(id)), title_(std::move(title)),
      icon_(icon) {
    qDBusRegisterMetaType<sni::Pixmap>();
    qDBusRegisterMetaType<QList<sni::Pixmap>>();
    qDBusRegisterMetaType<sni::ToolTip>();
    new StatusNotifierItemAdaptor(*this);
}

StatusNotifierItem::~StatusNotifierItem() {
    if (published_) {
        bus_.unregisterObject(kItemPath);
        if (serviceName_ != bus_.baseService()) {
            bus_.unregisterService(serviceName_);
        }
    }
}

bool StatusNotifierItem::publish() {
    if (!bus_.registerObject(kItemPath, this, QDBusConnection::ExportAdaptors)) {
        qCWarning(lcTray).noquote()
            << "the session bus refused the tray icon's object:" << bus_.lastError().message();
        return false;
    }
    published_ = true;
    // The name hosts expect an item to have; where it cannot be had, the connection's own.
    serviceName_ =
        QStringLiteral("org.kde.StatusNotifierItem-%1-1").arg(QCoreApplication::applicationPid());
    if (!bus_.registerService(serviceName_)) {
        qCInfo(lcTray).noquote() << "no name of its own for the tray icon ("
                                 << bus_.lastError().message() << "): using" << bus_.baseService();
        serviceName_ = bus_.baseService();
    }
    watcher_ = new QDBusServiceWatcher(kWatcherService, bus_,
                                       QDBusServiceWatcher::WatchForRegistration, this);
    connect(watcher_, &QDBusServiceWatcher::serviceRegistered, this,
            [this] { registerWithWatcher(); });
    registerWithWatcher();
    return true;
}

void StatusNotifierItem::registerWithWatcher() {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kWatcherService, kWatcherPath, kWatcherService,
                                       QStringLiteral("RegisterStatusNotifierItem"));
    call << serviceName_;
    auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [](QDBusPendingCallWatcher* done) {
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

#include "StatusNotifierItem.moc"
