#pragma once

#include <string>
#include <string_view>

namespace mirelo {

// The program's desktop file id: the name of its installed .desktop file and of its autostart
// entry (both "<id>.desktop"), its icon name, and the `desktop-entry` hint of its notifications.
inline constexpr std::string_view kDesktopId = "io.mirelo.Mirelo";
inline constexpr std::string_view kApplicationName = "Mirelo";

// One argument of an Exec key, quoted as desktop entries require: quoted when it holds a
// reserved character, `"`, backtick, `$` and `\` escaped inside the quotes, `%` doubled, then the
// whole escaped once more for the file's string syntax (so a literal backslash becomes four).
std::string execArgument(std::string_view argument);

// The autostart entry that starts `executable` (an absolute path) without arguments.
std::string autostartEntryText(std::string_view executable);

// Whether an autostart entry's text leaves it switched on: not `Hidden=true`, and not switched
// off by the one desktop that has its own key for that (`X-GNOME-Autostart-enabled=false`).
bool autostartEntryEnabled(std::string_view text);

} // namespace mirelo
