// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mirelo {

// The program's desktop file id: the name of its installed .desktop file and of its autostart
// entry (both "<id>.desktop"), its icon name, and the `desktop-entry` hint of its notifications.
inline constexpr std::string_view kDesktopId = "io.mirelo.Mirelo";
inline constexpr std::string_view kApplicationName = "Mirelo";
// The option the autostart entry passes: the launch at login, which monitors without opening a
// window.
inline constexpr std::string_view kLoginLaunchOption = "--autostart";
// The desktop entry's action that opens the Preferences window ([Desktop Action preferences]),
// which a later launch also asks the running program for (org.freedesktop.Application's
// ActivateAction).
inline constexpr std::string_view kPreferencesAction = "preferences";

// One argument of an Exec key, quoted as desktop entries require: quoted when it holds a
// reserved character, `"`, backtick, `$` and `\` escaped inside the quotes, `%` doubled, then the
// whole escaped once more for the file's string syntax (so a literal backslash becomes four).
std::string execArgument(std::string_view argument);

// What an autostart entry runs for the program at `executable` (absolute): its bare file name
// when that name looked up on PATH finds this same file (`onPath`: what the lookup found, empty
// for nothing; both with links resolved), so that the entry holds when a package moves the
// program; else the absolute path.
std::string autostartProgram(std::string_view executable, std::string_view onPath);

// The autostart entry that starts `program` (a bare name or an absolute path) with the login
// launch's option. TryExec names it too, so that the desktop skips the entry once the program is
// gone.
std::string autostartEntryText(std::string_view program);

// Whether an autostart entry's text leaves it switched on: not `Hidden=true`, and not switched
// off by the one desktop that has its own key for that (`X-GNOME-Autostart-enabled=false`).
bool autostartEntryEnabled(std::string_view text);

// The program an entry's Exec key starts, as desktops read it (the file's escapes undone, the
// first argument unquoted, "%%" as "%"); nothing when the entry has no Exec key or it is empty.
std::optional<std::string> autostartEntryProgram(std::string_view text);

// Whether the entry's Exec key passes kLoginLaunchOption to its program (entries written before
// the option existed do not).
bool autostartEntryPassesLoginOption(std::string_view text);

} // namespace mirelo
