#include "app/AppIcon.h"
#include "app/MireloApp.h"
#include "app/TestHooks.h"
#include "platform/linux/BannerSourceFactory.h"
#include "platform/linux/DesktopEntry.h"
#include "platform/linux/GLibAllocator.h"
#include "platform/linux/LinuxPlatform.h"
#include "setup/FloatingPanelWindow.h"

#include <QApplication>

#include <malloc.h>

#include <cstdlib>
#include <optional>

namespace {

// The floating card is placed against other programs' windows, and the popover against the
// tray icon: both need global window positions, which only X11 gives (under Wayland, through
// XWayland). The user's explicit choice of platform stands.
void preferX11() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
}

} // namespace

int main(int argc, char* argv[]) {
    mirelo::restartWithSystemAllocatorForGLib(argv);
    // Huge notification bodies pass through as large, short-lived buffers. Served from mmap
    // (not the heap), they go back to the system when freed, and the program returns to its
    // small idle size after a flood.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    preferX11();
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Mirelo"));
    QApplication::setDesktopFileName(QString::fromUtf8(
        mirelo::kDesktopId.data(), static_cast<qsizetype>(mirelo::kDesktopId.size())));
    QApplication::setWindowIcon(mirelo::applicationIcon());
    // The program lives in the tray: closing a window (an alert, the card) must not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    const auto banners = mirelo::makeBannerSource();
    std::optional<mirelo::LinuxPlatform> desktop;
    mirelo::FloatingPanelWindowFactory panels(
        [&desktop] { return desktop->platform().workspace.applicationFileURL(); });
    desktop.emplace(*banners, panels);

    mirelo::MireloApp mirelo(desktop->platform(), desktop->updater());
    if (mirelo::TestHooks::requested()) {
        (new mirelo::TestHooks(mirelo, *banners))->publish(); // owned by the app object
    }
    return QApplication::exec();
}
