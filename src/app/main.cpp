// SPDX-License-Identifier: MIT
#include "MireloVersion.h"
#include "app/ApplicationIdentity.h"
#include "app/ColorSchemePalette.h"
#include "app/CommandLine.h"
#include "app/MireloApp.h"
#include "app/TestHooks.h"
#include "app/Translations.h"
#include "platform/linux/GLibAllocator.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/linux/banner/BannerSourceFactory.h"
#include "platform/linux/desktop/DesktopColorScheme.h"
#include "platform/linux/instance/BusSessionInstance.h"
#include "setup/FloatingPanelWindow.h"

#include <QApplication>
#include <QTimer>

#include <malloc.h>

#include <cstdio>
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

QStringList argumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

} // namespace

int main(int argc, char* argv[]) {
    // Huge notification bodies pass through as large, short-lived buffers. Served from mmap
    // (not the heap), they go back to the system when freed, and the program returns to its
    // small idle size after a flood.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);

    // Before anything needs a display: --help and --version work without one.
    const mirelo::CommandLine command = mirelo::parseCommandLine(
        argumentsOf(argc, argv),
        QString::fromUtf8(mirelo::kVersion.data(),
                          static_cast<qsizetype>(mirelo::kVersion.size())));
    switch (command.action) {
    case mirelo::CommandLine::Action::Help:
    case mirelo::CommandLine::Action::Version:
        std::fputs(command.text.toLocal8Bit().constData(), stdout);
        return EXIT_SUCCESS;
    case mirelo::CommandLine::Action::Error:
        std::fputs(command.text.toLocal8Bit().constData(), stderr);
        return 2;
    case mirelo::CommandLine::Action::Run:
        break;
    }
    // Only a program that will monitor needs it, and before its first use of GLib.
    mirelo::restartWithSystemAllocatorForGLib(argv);

    // One Mirelo per session: a later launch opens the running one's popover (or its Preferences
    // window) and ends. A launch at login that finds Mirelo running opens nothing either.
    using Handover = mirelo::BusSessionInstance::Handover;
    const Handover handover = command.preferences                ? Handover::Preferences
                              : !command.atLogin || command.show ? Handover::Activate
                                                                 : Handover::Check;
    auto session = mirelo::BusSessionInstance::claim(handover);
    switch (session.role) {
    case mirelo::SessionClaim::Role::HandedOver:
        return EXIT_SUCCESS;
    case mirelo::SessionClaim::Role::NoAnswer:
        std::fprintf(stderr, "mirelo: another Mirelo runs in this session but did not answer: %s\n",
                     session.error.c_str());
        return EXIT_FAILURE;
    case mirelo::SessionClaim::Role::NoBus:
        std::fprintf(stderr,
                     "mirelo: no session bus (%s): running without noticing other launches\n",
                     session.error.c_str());
        break;
    case mirelo::SessionClaim::Role::First:
        break;
    }

    preferX11();
    QApplication app(argc, argv);
    mirelo::setApplicationIdentity();
    mirelo::installTranslations(app);
    // The program lives in the tray: closing a window (an alert, the card) must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    // Light or dark as the desktop is, in every window.
    mirelo::DesktopColorScheme colorScheme;
    mirelo::followColorScheme(colorScheme);

    const auto banners = mirelo::makeBannerSource();
    std::optional<mirelo::LinuxPlatform> desktop;
    mirelo::FloatingPanelWindowFactory panels(
        [&desktop] { return desktop->platform().workspace.applicationFileURL(); });
    desktop.emplace(*banners, panels);

    // An autostart entry written before the login launch had its option gets it now, for the
    // next login.
    if (const auto error = desktop->loginItem().upgradeEntry()) {
        std::fprintf(stderr, "mirelo: could not update the autostart entry: %s\n", error->c_str());
    }
    mirelo::MireloApp mirelo(desktop->platform(), desktop->updater(),
                             command.atLogin ? mirelo::MireloApp::Launch::AtLogin
                                             : mirelo::MireloApp::Launch::ByUser);
    if (session.instance) {
        session.instance->onActivate([&mirelo] { mirelo.activate(); });
        // The one action there is (the instance refuses others).
        session.instance->onActivateAction(
            [&mirelo](const std::string& /*action*/) { mirelo.showPreferences(); });
        // Another Mirelo took the session over while the bus was away: it monitors, this one
        // ends (the instance has said why).
        session.instance->onSuperseded([] { QCoreApplication::quit(); });
    }
    if (command.show) {
        QTimer::singleShot(0, &mirelo, [&mirelo] { mirelo.activate(); });
    }
    if (command.preferences) {
        QTimer::singleShot(0, &mirelo, [&mirelo] { mirelo.showPreferences(); });
    }
    if (mirelo::TestHooks::requested()) {
        (new mirelo::TestHooks(mirelo, *banners))->publish(); // owned by the app object
    }
    return QApplication::exec();
}
