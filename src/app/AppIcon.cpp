#include "app/AppIcon.h"

#include "platform/linux/DesktopEntry.h"

namespace mirelo {

QIcon applicationIcon() {
    const auto name =
        QString::fromUtf8(kDesktopId.data(), static_cast<qsizetype>(kDesktopId.size()));
    return QIcon::fromTheme(name, QIcon(QStringLiteral(":/mirelo/icons/%1.svg").arg(name)));
}

} // namespace mirelo
