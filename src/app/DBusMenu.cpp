// SPDX-License-Identifier: MIT
#include "app/DBusMenu.h"

#include "app/DBusMenuAdaptor.h"

#include <QAction>
#include <QActionEvent>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>

namespace mirelo::dbusmenu {

// Writes (ia{sv}av). The children's array is opened with QDBusVariant as its element type, so an
// item with no children still goes out with the signature "av".
QDBusArgument& operator<<(QDBusArgument& argument, const Layout& layout) {
    argument.beginStructure();
    argument << layout.id << layout.properties;
    argument.beginArray(QMetaType::fromType<QDBusVariant>());
    for (const QDBusVariant& child : layout.children) {
        argument << child;
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

// Clears the children before reading, so reading into a Layout that already holds children
// replaces them instead of adding to them.
const QDBusArgument& operator>>(const QDBusArgument& argument, Layout& layout) {
    argument.beginStructure();
    argument >> layout.id >> layout.properties;
    layout.children.clear();
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        layout.children.append(child);
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const ItemProperties& item) {
    argument.beginStructure();
    argument << item.id << item.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ItemProperties& item) {
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const ItemPropertyNames& item) {
    argument.beginStructure();
    argument << item.id << item.names;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ItemPropertyNames& item) {
    argument.beginStructure();
    argument >> item.id >> item.names;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const Event& event) {
    argument.beginStructure();
    argument << event.id << event.eventId << event.data << event.timestamp;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Event& event) {
    argument.beginStructure();
    argument >> event.id >> event.eventId >> event.data >> event.timestamp;
    argument.endStructure();
    return argument;
}

// Runs on every DBusMenu construction. It registers each struct and each list of them that appears
// in the adaptor's method and signal signatures.
void registerTypes() {
    qDBusRegisterMetaType<Layout>();
    qDBusRegisterMetaType<ItemProperties>();
    qDBusRegisterMetaType<QList<ItemProperties>>();
    qDBusRegisterMetaType<ItemPropertyNames>();
    qDBusRegisterMetaType<QList<ItemPropertyNames>>();
    qDBusRegisterMetaType<Event>();
    qDBusRegisterMetaType<QList<Event>>();
}

} // namespace mirelo::dbusmenu

namespace mirelo {

// Doubles each '_' of the text and turns the '&' before a letter into '_'. For example,
// "&Quit_Now" becomes "_Quit__Now" and "Save && Exit" becomes "Save & Exit".
QString dbusMenuLabel(const QString& qtText) {
    QString label;
    label.reserve(qtText.size() + 1);
    for (qsizetype i = 0; i < qtText.size(); ++i) {
        const QChar c = qtText[i];
        if (c == QLatin1Char('_')) {
            label += QStringLiteral("__");
        } else if (c == QLatin1Char('&') && i + 1 < qtText.size()) {
            ++i;
            // "&&" is a '&' of the text; '&' before anything else marks the mnemonic.
            if (qtText[i] == QLatin1Char('&')) {
                label += QLatin1Char('&');
            } else {
                label += QLatin1Char('_');
                // A '_' that is itself the mnemonic is doubled after the marker, so "&_x" becomes
                // "___x".
                label += qtText[i] == QLatin1Char('_') ? QStringLiteral("__") : QString(qtText[i]);
            }
        } else {
            label += c;
        }
    }
    return label;
}

// The actions present now are watched here; those added later are picked up by eventFilter on
// ActionAdded.
DBusMenu::DBusMenu(QMenu& menu, QObject* parent)
    : QObject(parent), menu_(menu), adaptor_(new DBusMenuAdaptor(*this)) {
    dbusmenu::registerTypes();
    for (QAction* action : menu_.actions()) {
        watchAction(action);
    }
    menu_.installEventFilter(this);
}

DBusMenu::~DBusMenu() {
    // bus_ is only set by a successful publish, so only a registration that really happened is
    // undone.
    if (bus_) {
        bus_->unregisterObject(QString::fromLatin1(kPath));
    }
}

bool DBusMenu::publish(QDBusConnection bus) {
    // ExportAdaptors puts the adaptor's com.canonical.dbusmenu interface on the path, not the
    // DBusMenu object's own members.
    if (!bus.registerObject(QString::fromLatin1(kPath), this, QDBusConnection::ExportAdaptors)) {
        return false;
    }
    bus_ = std::move(bus);
    return true;
}

// An id is an action's position counted from 1, so id 3 is actions[2]. Removing an action
// renumbers every item after it. Id 0 and ids past the end give null.
QAction* DBusMenu::actionOf(int id) const {
    const QList<QAction*> actions = menu_.actions();
    return id >= 1 && id <= actions.size() ? actions[id - 1] : nullptr;
}

int DBusMenu::idOf(const QAction* action) const {
    const qsizetype index = menu_.actions().indexOf(action);
    // An action no longer in the menu gives 0, the root's id, which callers treat as "not an
    // item".
    return index < 0 ? 0 : static_cast<int>(index + 1);
}

int DBusMenu::itemCount() const {
    return static_cast<int>(menu_.actions().size());
}

void DBusMenu::watchAction(QAction* action) {
    // The id is looked up when the signal fires, not when the connection is made, because
    // positions shift. A removed action's connection stays, but idOf then gives 0 and nothing is
    // sent. Otherwise every current property of the item is sent, and the list of reset properties
    // stays empty.
    connect(action, &QAction::changed, this, [this, action] {
        const int id = idOf(action);
        if (id != 0) {
            emit adaptor_->ItemsPropertiesUpdated({{id, *adaptor_->propertiesOf(id, {})}}, {});
        }
    });
}

bool DBusMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &menu_ &&
        (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved)) {
        // Removed actions need no unwatching: their changed signal finds no id.
        if (event->type() == QEvent::ActionAdded) {
            watchAction(static_cast<QActionEvent*>(event)->action());
        }
        // The ids of the items after it moved: the host reads the whole layout again.
        ++revision_;
        // Parent 0 tells the host that the whole tree from the root changed.
        emit adaptor_->LayoutUpdated(revision_, 0);
    }
    // The events are passed on unchanged, so the menu still handles its own added and removed
    // actions.
    return QObject::eventFilter(watched, event);
}

DBusMenuAdaptor::DBusMenuAdaptor(DBusMenu& menu) : QDBusAbstractAdaptor(&menu), menu_(menu) {
    // The menu's signals are sent by the adaptor itself, not relayed from the object.
    setAutoRelaySignals(false);
}

QString DBusMenuAdaptor::textDirection() {
    return QGuiApplication::layoutDirection() == Qt::RightToLeft ? QStringLiteral("rtl")
                                                                 : QStringLiteral("ltr");
}

// The root carries only children-display. A separator has "type" in place of "label", and any item
// adds enabled and visible. Filtering can leave an empty map, as it does for a separator asked for
// ["label"]; that map is still a found item, not nullopt.
std::optional<QVariantMap> DBusMenuAdaptor::propertiesOf(int id, const QStringList& names) const {
    QVariantMap properties;
    if (id == 0) {
        properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    } else if (const QAction* action = menu_.actionOf(id)) {
        if (action->isSeparator()) {
            properties.insert(QStringLiteral("type"), QStringLiteral("separator"));
        } else {
            properties.insert(QStringLiteral("label"), dbusMenuLabel(action->text()));
        }
        properties.insert(QStringLiteral("enabled"), action->isEnabled());
        properties.insert(QStringLiteral("visible"), action->isVisible());
    } else {
        return std::nullopt;
    }
    if (!names.isEmpty()) {
        for (auto it = properties.begin(); it != properties.end();) {
            // erase returns the iterator after the removed entry, so the loop moves on by either
            // branch without skipping any entry.
            it = names.contains(it.key()) ? std::next(it) : properties.erase(it);
        }
    }
    return properties;
}

void DBusMenuAdaptor::refuse(const QString& why) {
    // The call under way is held by the QDBusContext of DBusMenu, the object QtDBus dispatched to,
    // so the adaptor asks it through menu_.
    if (menu_.calledFromDBus()) {
        menu_.sendErrorReply(QDBusError::InvalidArgs, why);
    }
}

uint DBusMenuAdaptor::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                                dbusmenu::Layout& layout) {
    const std::optional<QVariantMap> properties = propertiesOf(parentId, propertyNames);
    if (!properties) {
        refuse(QStringLiteral("no menu item %1").arg(parentId));
        // Even when the item is refused, the current revision is returned; the error reply
        // replaces the answer on the bus.
        return menu_.revision();
    }
    layout = {parentId, *properties, {}};
    // The items have no children of their own: only the root lists any, unless asked for none.
    if (parentId == 0 && recursionDepth != 0) {
        for (int id = 1; id <= menu_.itemCount(); ++id) {
            layout.children.append(QDBusVariant(
                QVariant::fromValue(dbusmenu::Layout{id, *propertiesOf(id, propertyNames), {}})));
        }
    }
    return menu_.revision();
}

QList<dbusmenu::ItemProperties>
DBusMenuAdaptor::GetGroupProperties(const QList<int>& ids, const QStringList& propertyNames) {
    QList<dbusmenu::ItemProperties> found;
    // Ids that are not there are left out, as the protocol asks.
    for (const int id : ids) {
        if (const std::optional<QVariantMap> properties = propertiesOf(id, propertyNames)) {
            found.append({id, *properties});
        }
    }
    return found;
}

QDBusVariant DBusMenuAdaptor::GetProperty(int id, const QString& name) {
    const std::optional<QVariantMap> properties = propertiesOf(id, {name});
    // A property the item does not carry is refused like an unknown item, for example "label" of a
    // separator.
    if (!properties || !properties->contains(name)) {
        refuse(QStringLiteral("no property %1 of menu item %2").arg(name).arg(id));
        return QDBusVariant(QVariant(QString()));
    }
    return QDBusVariant(properties->value(name));
}

bool DBusMenuAdaptor::activate(int id, const QString& eventId) {
    QAction* action = menu_.actionOf(id);
    // The root, id 0, is a known item: its events are accepted and do nothing.
    if (action == nullptr && id != 0) {
        return false;
    }
    // Events other than "clicked", clicks on disabled items and clicks on separators are
    // acknowledged but trigger nothing.
    if (action != nullptr && eventId == QLatin1String("clicked") && action->isEnabled() &&
        !action->isSeparator()) {
        // After the reply: the action may open a window or end the program.
        QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
    }
    return true;
}

void DBusMenuAdaptor::Event(int id, const QString& eventId, const QDBusVariant& /*data*/,
                            uint /*timestamp*/) {
    if (!activate(id, eventId)) {
        refuse(QStringLiteral("no menu item %1").arg(id));
    }
}

QList<int> DBusMenuAdaptor::EventGroup(const QList<dbusmenu::Event>& events) {
    QList<int> unknown;
    for (const dbusmenu::Event& event : events) {
        if (!activate(event.id, event.eventId)) {
            unknown.append(event.id);
        }
    }
    // An empty event list is not an error. Only a list in which every id is unknown gets an error
    // reply, and in that case unknown still lists each of them.
    if (!events.isEmpty() && unknown.size() == events.size()) {
        refuse(QStringLiteral("none of the menu items is there"));
    }
    return unknown;
}

bool DBusMenuAdaptor::AboutToShow(int id) {
    if (!propertiesOf(id, {})) {
        refuse(QStringLiteral("no menu item %1").arg(id));
    }
    // Unknown ids are refused, but the answer is false for known ones too, since the layout is
    // only ever changed through LayoutUpdated.
    return false; // the layout the host has is the current one
}

QList<int> DBusMenuAdaptor::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors) {
    // No error reply here: unknown ids are only listed in idErrors, and no item needs an update.
    idErrors.clear();
    for (const int id : ids) {
        if (!propertiesOf(id, {})) {
            idErrors.append(id);
        }
    }
    return {};
}

} // namespace mirelo
