# Every service but the banner sources: Qt, QtDBus, XDG autostart, xcb.
list(APPEND linux_sources
    AutostartLoginItem.cpp
    DBusUserNotifications.cpp
    DesktopEntry.cpp
    DesktopWorkspace.cpp
    LinuxPlatform.cpp
    MessageBoxAlerts.cpp
    QtMainLoop.cpp
    ScreenLayout.cpp
    SettingsApplication.cpp
    SettingsPreferences.cpp
    X11WindowFacts.cpp
    X11WindowList.cpp
)
