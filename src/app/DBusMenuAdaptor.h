// SPDX-License-Identifier: MIT
#pragma once

// The menu's side of the bus, apart from DBusMenu so that moc sees it in a header: the
// protocol's types and the adaptor that QtDBus exports. Tests read it too.

#include "app/DBusMenu.h"

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusVariant>
#include <QList>
#include <QStringList>
#include <QVariantMap>

namespace mirelo::dbusmenu {

// An item and the items below it, (ia{sv}av): id, properties, children (each a variant holding
// a Layout).
struct Layout {
    int id = 0;
    QVariantMap properties;
    QList<QDBusVariant> children;
};

// An item's properties, (ia{sv}).
struct ItemProperties {
    int id = 0;
    QVariantMap properties;
};

// The names of an item's properties that went back to their defaults, (ias).
struct ItemPropertyNames {
    int id = 0;
    QStringList names;
};

// One event of EventGroup, (isvu): item, event ("clicked", "hovered"...), data, time.
struct Event {
    int id = 0;
    QString eventId;
    QDBusVariant data;
    uint timestamp = 0;
};

QDBusArgument& operator<<(QDBusArgument& argument, const Layout& layout);
const QDBusArgument& operator>>(const QDBusArgument& argument, Layout& layout);
QDBusArgument& operator<<(QDBusArgument& argument, const ItemProperties& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, ItemProperties& item);
QDBusArgument& operator<<(QDBusArgument& argument, const ItemPropertyNames& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, ItemPropertyNames& item);
QDBusArgument& operator<<(QDBusArgument& argument, const Event& event);
const QDBusArgument& operator>>(const QDBusArgument& argument, Event& event);

// Makes the types known to QtDBus; called before the first use.
void registerTypes();

} // namespace mirelo::dbusmenu

Q_DECLARE_METATYPE(mirelo::dbusmenu::Layout)
Q_DECLARE_METATYPE(mirelo::dbusmenu::ItemProperties)
Q_DECLARE_METATYPE(mirelo::dbusmenu::ItemPropertyNames)
Q_DECLARE_METATYPE(mirelo::dbusmenu::Event)

namespace mirelo {

// The com.canonical.dbusmenu interface (version 3) of a DBusMenu. Methods are named as the
// protocol names them; an unknown item id is answered with InvalidArgs.
class DBusMenuAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ textDirection)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath)
public:
    explicit DBusMenuAdaptor(DBusMenu& menu);

    static uint version() { return 3; }
    static QString textDirection();
    static QString status() { return QStringLiteral("normal"); }
    static QStringList iconThemePath() { return {}; }

    // The properties of an item (all of them when `names` is empty), or nothing for an unknown
    // id.
    std::optional<QVariantMap> propertiesOf(int id, const QStringList& names) const;

public slots:
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                   mirelo::dbusmenu::Layout& layout);
    QList<mirelo::dbusmenu::ItemProperties> GetGroupProperties(const QList<int>& ids,
                                                               const QStringList& propertyNames);
    QDBusVariant GetProperty(int id, const QString& name);
    void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
    QList<int> EventGroup(const QList<mirelo::dbusmenu::Event>& events);
    bool AboutToShow(int id);
    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

signals:
    void ItemsPropertiesUpdated(const QList<mirelo::dbusmenu::ItemProperties>& updatedProps,
                                const QList<mirelo::dbusmenu::ItemPropertyNames>& removedProps);
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

private:
    // Answers the call under way with InvalidArgs (when there is one: tests call directly).
    void refuse(const QString& why);
    // Triggers the item's action once the call is answered; false for an unknown id.
    bool activate(int id, const QString& eventId);

    DBusMenu& menu_;
};

} // namespace mirelo
