// SPDX-License-Identifier: MIT
#include "app/ApplicationIdentity.h"

#include "app/AppIcon.h"
#include "platform/linux/desktop/DesktopEntry.h"

#include <QApplication>

namespace mirelo {

void setApplicationIdentity() {
    // Without it the class would be the executable's name, whatever a link or a copy calls it.
    QCoreApplication::setApplicationName(QString::fromLatin1(kWindowClass));
    QGuiApplication::setApplicationDisplayName(QString::fromUtf8(
        kApplicationName.data(), static_cast<qsizetype>(kApplicationName.size())));
    QGuiApplication::setDesktopFileName(
        QString::fromUtf8(kDesktopId.data(), static_cast<qsizetype>(kDesktopId.size())));
    QGuiApplication::setWindowIcon(applicationIcon());
}

} // namespace mirelo
