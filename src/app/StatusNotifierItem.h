// SPDX-License-Identifier: MIT
#pragma once

#include <QDBusConnection>
#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QString>

#include <optional>

class QDBusServiceWatcher;
class QMenu;

namespace mirelo {

class DBusMenu;

// The tray icon as a StatusNotifierItem (org.kde.StatusNotifierItem on the session bus), what
// KDE Plasma's tray, swaybar, XFCE's panel and GNOME's AppIndicator extension show. Qt's tray
// icon speaks the protocol too, but drops the position a host sends with a click; this item
// passes it on, so that the popover opens where the icon was clicked even where the program
// cannot see the pointer (a Wayland panel, the program on XWayland).
//
// Lives on the main thread; the host's calls arrive there through Qt's event loop.
class StatusNotifierItem final : public QObject {
    Q_OBJECT
public:
    // Whether a StatusNotifierWatcher (the tray host's registry) is on `bus` now.
    static bool watcherRegistered(const QDBusConnection& bus);

    // `id`: the item's name for the host, the same in every session; `title`: its name for
    // people. The icon is sent as pixels, and by its theme name where it has one.
    StatusNotifierItem(QDBusConnection bus, QString id, QString title, const QIcon& icon,
                       QObject* parent);
    ~StatusNotifierItem() override;
    StatusNotifierItem(const StatusNotifierItem&) = delete;
    StatusNotifierItem& operator=(const StatusNotifierItem&) = delete;

    // Offers `menu` as the item's context menu: over the bus (its Menu property, a dbusmenu
    // object), which hosts draw themselves, and as contextMenuRequested for hosts that ask the
    // item to show it (ContextMenu). Before publish(); the menu must outlive the item.
    void setMenu(QMenu& menu);

    // Takes a bus name of its own, publishes the item and registers it with the watcher, and again
    // with every watcher that starts later (a panel restarted). False when the bus refused the
    // object (the reason is logged under mirelo.tray); a refused registration is only logged,
    // since the next watcher may take it.
    bool publish();

    // The bus name the host knows the item by.
    QString serviceName() const { return serviceName_; }

signals:
    // The icon was clicked (Activate, or ContextMenu while the item has no menu). `position`:
    // where the host says, in the display's pixels (X11 root or the compositor's layout
    // coordinates); nothing where it sent 0,0, which hosts that do not know send.
    void activated(std::optional<QPoint> position);
    // The host asks the item to show its menu (ContextMenu: swaybar's right click, and hosts
    // that draw no dbusmenu), at `position` as for activated().
    void contextMenuRequested(std::optional<QPoint> position);

private:
    friend class StatusNotifierItemAdaptor;
    void registerWithWatcher();

    QDBusConnection bus_;
    QString serviceName_;
    QString id_;
    QString title_;
    QIcon icon_;
    QDBusServiceWatcher* watcher_ = nullptr;
    DBusMenu* menu_ = nullptr;
    bool published_ = false;
};

} // namespace mirelo
