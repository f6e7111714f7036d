// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace mirelo {

// What `mirelo` was asked to do on its command line.
struct CommandLine {
    enum class Action {
        Run,     // start, or hand over to the Mirelo already running in this session
        Help,    // print `text` on standard output and end with status 0
        Version, // the same
        Error,   // print `text` on standard error and end with status 2
    };
    Action action = Action::Run;
    bool show = false;        // open the popover at once
    bool preferences = false; // open the Preferences window at once
    // Started by the autostart entry at login: monitor and open nothing, not even where the
    // desktop shows no tray icons (unless `show` asks for it).
    bool atLogin = false;
    QString text;
};

// Reads `arguments` (the program's name first). Needs no application object, so that --help and
// --version work without a display. Qt's own options (-platform, -display, -style...) are
// accepted and left to the application object.
CommandLine parseCommandLine(const QStringList& arguments, const QString& version);

} // namespace mirelo
