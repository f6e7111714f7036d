// SPDX-License-Identifier: MIT
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>

#include <optional>

class QAction;
class QMenu;

namespace mirelo {

class DBusMenuAdaptor;

// A flat QMenu shown to another process as a com.canonical.dbusmenu object: what a
// StatusNotifierItem names in its Menu property, and what KDE Plasma's tray and XFCE's panel draw
// as the item's context menu. Its items are the menu's actions (ids 1, 2... in order; 0 is the
// root), with their label, enablement and visibility, and separators; a host's "clicked" event
// triggers the action after the call has been answered. Changes to the actions are signalled.
//
// Lives on the main thread; the host's calls arrive there through Qt's event loop. The menu must
// outlive it.
class DBusMenu final : public QObject, protected QDBusContext {
    Q_OBJECT
public:
    // Where the StatusNotifierItem's menu is, by custom.
    static constexpr auto kPath = "/MenuBar";

    DBusMenu(QMenu& menu, QObject* parent);
    ~DBusMenu() override;
    DBusMenu(const DBusMenu&) = delete;
    DBusMenu& operator=(const DBusMenu&) = delete;

    // Exports the menu at kPath on `bus`; false when the bus refused it (the reason is in the
    // bus's lastError()).
    bool publish(QDBusConnection bus);

    // The action behind an item id, or null (the root, or no such item).
    QAction* actionOf(int id) const;
    // The id of one of the menu's actions, or 0.
    int idOf(const QAction* action) const;
    // The number of items below the root.
    int itemCount() const;
    // Counts up whenever items come or go.
    unsigned revision() const { return revision_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // QtDBus keeps the call under way with the object, not with its adaptor.
    friend class DBusMenuAdaptor;
    void watchAction(QAction* action);

    QMenu& menu_;
    DBusMenuAdaptor* adaptor_;
    std::optional<QDBusConnection> bus_;
    unsigned revision_ = 1;
};

// A label in dbusmenu's convention: the mnemonic marked with '_' (and a '_' of the text doubled),
// where Qt marks it with '&' (and doubles a '&').
QString dbusMenuLabel(const QString& qtText);

} // namespace mirelo
