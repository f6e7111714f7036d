// SPDX-License-Identifier: MIT
#pragma once

// The StatusNotifierItem's side of the bus, apart from the item so that moc sees it in a header:
// the protocol's types and the adaptor that QtDBus exports. Only StatusNotifierItem.cpp uses it.

#include "app/StatusNotifierItem.h"

#include <QByteArray>
#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QList>
#include <QString>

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

QDBusArgument& operator<<(QDBusArgument& argument, const Pixmap& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& argument, Pixmap& pixmap);
QDBusArgument& operator<<(QDBusArgument& argument, const ToolTip& tip);
const QDBusArgument& operator>>(const QDBusArgument& argument, ToolTip& tip);

} // namespace mirelo::sni

Q_DECLARE_METATYPE(mirelo::sni::Pixmap)
Q_DECLARE_METATYPE(mirelo::sni::ToolTip)

namespace mirelo {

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
    explicit StatusNotifierItemAdaptor(StatusNotifierItem& item);

    QString category() const { return QStringLiteral("ApplicationStatus"); }
    QString id() const { return item_.id_; }
    QString title() const { return item_.title_; }
    QString status() const { return QStringLiteral("Active"); }
    int windowId() const { return 0; }
    // The dbusmenu object of the item's menu, if it has one.
    QDBusObjectPath menu() const;
    bool itemIsMenu() const { return false; }
    QString iconName() const { return item_.icon_.name(); }
    QList<sni::Pixmap> iconPixmap() const { return pixmaps_; }
    QString empty() const { return {}; }
    QList<sni::Pixmap> noPixmaps() const { return {}; }
    sni::ToolTip toolTip() const { return {{}, {}, item_.title_, {}}; }

    // The host's calls, named as the protocol names them.
public slots:
    void Activate(int x, int y);
    void ContextMenu(int x, int y);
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
    StatusNotifierItem& item_;
    QList<sni::Pixmap> pixmaps_;
};

} // namespace mirelo
