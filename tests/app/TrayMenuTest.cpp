// SPDX-License-Identifier: MIT
// The tray icon's context menu, and the same menu as a tray host reads it over the bus
// (com.canonical.dbusmenu), on a private peer-to-peer connection.
#include "app/TrayMenu.h"

#include "app/DBusMenu.h"
#include "app/DBusMenuAdaptor.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusServer>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

namespace mirelo::test {
namespace {

TEST(TrayMenu, OffersPreferencesAndQuit) {
    TrayMenu menu;
    const QList<QAction*> actions = menu.actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0], menu.preferencesAction());
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Preferences…"));
    EXPECT_EQ(actions[1], menu.quitAction());
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Quit Mirelo"));
}

// dbusmenu marks the mnemonic with `_`, where Qt uses `&`. So a Qt `&x` becomes `_x`, `&&` becomes
// a literal `&`, and a literal `_` is doubled. In "&_x", the mnemonic `_` plus the doubled
// underscore gives "___x". A lone `&` at the end has no letter to mark and stays as it is.
TEST(DBusMenuLabel, MarksTheMnemonicTheProtocolsWay) {
    struct Case {
        const char* name;
        const char* qt;
        const char* want;
    };
    const Case kCases[] = {{"plain", "Quit Mirelo", "Quit Mirelo"},
                           {"mnemonic", "&Quit", "_Quit"},
                           {"ampersand", "AT&&T", "AT&T"},
                           {"underscore", "snake_case", "snake__case"},
                           {"mnemonic on an underscore", "&_x", "___x"},
                           {"ampersand at the end", "end&", "end&"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dbusMenuLabel(QString::fromUtf8(c.qt)).toStdString(), c.want);
    }
}

// The menu exported on one end of a private connection, called from the other end as a host
// would: every call goes through QtDBus's marshalling and the protocol's signatures.
class DBusMenuTest : public ::testing::Test {
protected:
    // Types are registered first, so that marshalling and `qdbus_cast` of the dbusmenu structures
    // work in both directions. Anonymous authentication lets the client connect without
    // credentials.
    void SetUp() override {
        dbusmenu::registerTypes();
        // An abstract socket: nothing left in the file system.
        server = std::make_unique<QDBusServer>(QStringLiteral("unix:tmpdir=/tmp"));
        server->setAnonymousAuthenticationAllowed(true);
        ASSERT_TRUE(server->isConnected()) << server->lastError().message().toStdString();
        menu = std::make_unique<TrayMenu>();
        exported = std::make_unique<DBusMenu>(*menu, nullptr);
        // The peer connection exists only once the client connects, so the menu is published from
        // this handler. A copy of the connection is kept in `serverSide`.
        QObject::connect(server.get(), &QDBusServer::newConnection,
                         [this](const QDBusConnection& connection) {
                             serverSide = connection;
                             published = exported->publish(connection);
                         });
        // The name "host" is what `TearDown` uses to close this connection.
        client = QDBusConnection::connectToPeer(server->address(), QStringLiteral("host"));
        // The handshake and the `newConnection` signal are delivered by this thread's event loop,
        // so the test must pump events until publishing happens.
        ASSERT_TRUE(pumpUntil([this] { return published; }));
    }

    // The exported menu is destroyed before the client connection is closed by its name.
    void TearDown() override {
        exported.reset();
        QDBusConnection::disconnectFromPeer(QStringLiteral("host"));
    }

    // Server and client share this single thread. Replies and dispatch therefore happen only while
    // events are processed, in passes of up to 20 ms each. The function gives up and returns false
    // after 10 seconds.
    static bool pumpUntil(const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > 10000) {
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

    // Calls `method` of the menu and waits for the answer.
    QDBusMessage call(const QString& interface, const QString& method,
                      const QVariantList& arguments) {
        // The service name is empty because a peer-to-peer connection has no bus daemon to route
        // by name.
        QDBusMessage message = QDBusMessage::createMethodCall(
            {}, QString::fromLatin1(DBusMenu::kPath), interface, method);
        message.setArguments(arguments);
        // An asynchronous call plus pumping lets the exporting side, on this same thread, handle
        // the call before its reply is awaited.
        QDBusPendingCall pending = client.asyncCall(message);
        EXPECT_TRUE(pumpUntil([&pending] { return pending.isFinished(); }));
        return pending.reply();
    }
    QDBusMessage callMenu(const QString& method, const QVariantList& arguments) {
        return call(QStringLiteral("com.canonical.dbusmenu"), method, arguments);
    }
    QVariant property(const char* name) {
        const QDBusMessage reply =
            call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                 {QStringLiteral("com.canonical.dbusmenu"), QString::fromLatin1(name)});
        // `Properties.Get` returns the value wrapped in a `QDBusVariant`, which is unwrapped here.
        // If the reply has no arguments, `value(0)` gives an invalid `QVariant`.
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }

    std::unique_ptr<QDBusServer> server;
    std::unique_ptr<TrayMenu> menu;
    std::unique_ptr<DBusMenu> exported;
    // `QDBusConnection` has no default constructor. An empty name makes an unconnected handle,
    // which is filled in later by assignment.
    QDBusConnection serverSide{QString()};
    QDBusConnection client{QString()};
    bool published = false;
};

TEST_F(DBusMenuTest, HostsReadTheTwoItemsAndTheirLabels) {
    EXPECT_EQ(property("Version").toUInt(), 3U);
    EXPECT_EQ(property("TextDirection").toString(), QStringLiteral("ltr"));
    EXPECT_EQ(property("Status").toString(), QStringLiteral("normal"));

    // The arguments are the parent id 0 (the root), depth -1 (all levels) and an empty property
    // list (all properties). The reply holds a revision `u` followed by the layout, so the layout
    // is at index 1.
    const QDBusMessage reply = callMenu(QStringLiteral("GetLayout"), {0, -1, QStringList()});
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_EQ(reply.signature(), QStringLiteral("u(ia{sv}av)"));
    const auto root = qdbus_cast<dbusmenu::Layout>(reply.arguments().at(1));
    EXPECT_EQ(root.id, 0);
    EXPECT_EQ(root.properties.value(QStringLiteral("children-display")).toString(),
              QStringLiteral("submenu"));
    std::vector<std::pair<int, QString>> items;
    // Each child arrives as a variant wrapping its own `Layout`.
    for (const QDBusVariant& child : root.children) {
        const auto item = qdbus_cast<dbusmenu::Layout>(child.variant());
        EXPECT_TRUE(item.children.isEmpty());
        EXPECT_TRUE(item.properties.value(QStringLiteral("enabled")).toBool());
        EXPECT_TRUE(item.properties.value(QStringLiteral("visible")).toBool());
        items.emplace_back(item.id, item.properties.value(QStringLiteral("label")).toString());
    }
    // Ids are given in menu order: 1 is Preferences and 2 is Quit.
    EXPECT_EQ(items, (std::vector<std::pair<int, QString>>{{1, QStringLiteral("Preferences…")},
                                                           {2, QStringLiteral("Quit Mirelo")}}));

    // Depth 0: the root alone; a filter: only the properties asked for.
    const auto shallow = qdbus_cast<dbusmenu::Layout>(
        callMenu(QStringLiteral("GetLayout"), {0, 0, QStringList()}).arguments().at(1));
    EXPECT_TRUE(shallow.children.isEmpty());
    // Id 7 is unknown. It is left out of the answer rather than refused, unlike `GetProperty` on
    // an unknown id further down.
    const QDBusMessage group =
        callMenu(QStringLiteral("GetGroupProperties"),
                 {QVariant::fromValue(QList<int>{2, 7}), QStringList{QStringLiteral("label")}});
    EXPECT_EQ(group.signature(), QStringLiteral("a(ia{sv})"));
    const auto properties = qdbus_cast<QList<dbusmenu::ItemProperties>>(group.arguments().at(0));
    ASSERT_EQ(properties.size(), 1);
    EXPECT_EQ(properties[0].id, 2);
    // The filter keeps only "label", even though the item has other properties.
    EXPECT_EQ(properties[0].properties.keys(), QStringList{QStringLiteral("label")});
    const QDBusMessage label =
        callMenu(QStringLiteral("GetProperty"), {1, QStringLiteral("label")});
    EXPECT_EQ(label.arguments().value(0).value<QDBusVariant>().variant().toString(),
              QStringLiteral("Preferences…"));
}

TEST_F(DBusMenuTest, AClickTriggersTheItemAndUnknownItemsAreRefused) {
    QSignalSpy preferences(menu->preferencesAction(), &QAction::triggered);
    QSignalSpy quit(menu->quitAction(), &QAction::triggered);

    // `false` means the host need not fetch the layout again before showing the menu.
    EXPECT_EQ(callMenu(QStringLiteral("AboutToShow"), {0}).arguments().value(0), QVariant(false));
    // The arguments are id, event name, event data and timestamp. The timestamp is `0U` so that it
    // marshals as the protocol's `u`.
    const QDBusMessage clicked =
        callMenu(QStringLiteral("Event"),
                 {1, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0U});
    EXPECT_EQ(clicked.type(), QDBusMessage::ReplyMessage);
    // The action's `triggered` signal may arrive after the reply, so the test pumps until it is
    // seen.
    EXPECT_TRUE(pumpUntil([&] { return preferences.size() == 1; }));
    // Hovering does nothing.
    callMenu(QStringLiteral("Event"),
             {2, QStringLiteral("hovered"), QVariant::fromValue(QDBusVariant(0)), 0U});

    // A group of events: the unknown id comes back, the known one is clicked.
    QList<dbusmenu::Event> events{{2, QStringLiteral("clicked"), QDBusVariant(0), 0},
                                  {9, QStringLiteral("clicked"), QDBusVariant(0), 0}};
    // `EventGroup` answers with the ids it did not know. Here it returns 9, while id 2 is clicked
    // and fires Quit.
    const QDBusMessage group =
        callMenu(QStringLiteral("EventGroup"), {QVariant::fromValue(events)});
    EXPECT_EQ(qdbus_cast<QList<int>>(group.arguments().value(0)), QList<int>{9});
    EXPECT_TRUE(pumpUntil([&] { return quit.size() == 1; }));
    // The Preferences count is still 1, so the "hovered" event above triggered nothing.
    EXPECT_EQ(preferences.size(), 1);

    // Id 5 is unknown. Each single-item method must refuse it with `InvalidArgs` instead of
    // answering empty.
    for (const auto& [method, arguments] : std::vector<std::pair<QString, QVariantList>>{
             {QStringLiteral("Event"),
              {5, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0U}},
             {QStringLiteral("GetLayout"), {5, -1, QStringList()}},
             {QStringLiteral("GetProperty"), {5, QStringLiteral("label")}},
             {QStringLiteral("AboutToShow"), {5}}}) {
        SCOPED_TRACE(method.toStdString());
        const QDBusMessage refused = callMenu(method, arguments);
        EXPECT_EQ(refused.type(), QDBusMessage::ErrorMessage);
        EXPECT_EQ(refused.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
    }
    // The reply carries two id lists: the items needing an update, then the unknown ids. Ids 0 and
    // 1 exist, so only 5 comes back in the second list.
    const QDBusMessage aboutToShow =
        callMenu(QStringLiteral("AboutToShowGroup"), {QVariant::fromValue(QList<int>{0, 1, 5})});
    EXPECT_EQ(aboutToShow.signature(), QStringLiteral("aiai"));
    EXPECT_EQ(qdbus_cast<QList<int>>(aboutToShow.arguments().value(1)), QList<int>{5});
}

TEST_F(DBusMenuTest, ChangesAreSignalled) {
    // The adaptor is looked up as a child of the exported menu, so that its D-Bus signals can be
    // spied on directly.
    QSignalSpy layoutUpdated(exported->findChild<DBusMenuAdaptor*>(),
                             &DBusMenuAdaptor::LayoutUpdated);
    QSignalSpy propertiesUpdated(exported->findChild<DBusMenuAdaptor*>(),
                                 &DBusMenuAdaptor::ItemsPropertiesUpdated);
    menu->quitAction()->setEnabled(false);
    // The signal is emitted during `setEnabled` itself, so it is checked without pumping any
    // events.
    ASSERT_EQ(propertiesUpdated.size(), 1);
    const auto updated = propertiesUpdated[0][0].value<QList<dbusmenu::ItemProperties>>();
    ASSERT_EQ(updated.size(), 1);
    EXPECT_EQ(updated[0].id, 2);
    EXPECT_FALSE(updated[0].properties.value(QStringLiteral("enabled")).toBool());

    // Adding an item raises the revision. `LayoutUpdated` carries the new revision as its first
    // argument.
    const unsigned before = exported->revision();
    menu->addSeparator();
    ASSERT_EQ(layoutUpdated.size(), 1);
    EXPECT_GT(exported->revision(), before);
    EXPECT_EQ(layoutUpdated[0][0].toUInt(), exported->revision());
    const auto root = qdbus_cast<dbusmenu::Layout>(
        callMenu(QStringLiteral("GetLayout"), {0, -1, QStringList()}).arguments().at(1));
    // The separator is the third child, and is marked by its "type" property.
    ASSERT_EQ(root.children.size(), 3);
    EXPECT_EQ(qdbus_cast<dbusmenu::Layout>(root.children[2].variant())
                  .properties.value(QStringLiteral("type"))
                  .toString(),
              QStringLiteral("separator"));
}

} // namespace
} // namespace mirelo::test
