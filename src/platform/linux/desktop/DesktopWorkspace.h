// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Workspace.h"
#include "platform/linux/desktop/SettingsApplication.h"

#include <QObject>

#include <map>
#include <memory>
#include <set>

namespace mirelo {

// The desktop around the program. The accessibility settings link starts the desktop's own
// settings application at its accessibility page (GNOME, KDE Plasma and XFCE; elsewhere it does
// nothing); other links go to the desktop's handler. The settings application is reported as
// kSettingsApplicationIdentifier when it quits: seen through its bus name when it has one (on a
// session-bus connection of its own, made at the first start), else through the process started.
// Quits of other programs are not reported. Main thread only.
class DesktopWorkspace final : public Workspace {
public:
    // Finds the settings application from XDG_CURRENT_DESKTOP and the installed programs.
    DesktopWorkspace();
    // Always starts `settings` for the settings link (for tests).
    explicit DesktopWorkspace(std::optional<SettingsApplication> settings);
    ~DesktopWorkspace() override;
    DesktopWorkspace(const DesktopWorkspace&) = delete;
    DesktopWorkspace& operator=(const DesktopWorkspace&) = delete;

    void openURL(std::string_view url) override;
    ObserverToken addTerminationObserver(TerminationObserver observer) override;
    void removeTerminationObserver(ObserverToken token) override;
    // The installed desktop file (<data dir>/applications/<desktop id>.desktop), else the
    // executable; a fully encoded file:// URL.
    std::string applicationFileURL() override;
    void terminate() override;

private:
    void startSettings();
    void watchBusNames();
    void watchProcess(qint64 pid);
    void reportSettingsQuit(qint64 pid);

    bool findSettings_;
    std::optional<SettingsApplication> settings_;
    struct NameWatch; // GDBus stays out of this header
    std::unique_ptr<NameWatch> nameWatch_;
    std::map<ObserverToken, TerminationObserver> observers_;
    ObserverToken nextToken_ = 1;
    std::set<int> processFds_; // pidfds of started settings processes still running
    QObject context_;          // parent of the process watchers
};

} // namespace mirelo
