/*
 * Builds and reads autostart desktop entries as plain text. execArgument quotes one Exec argument
 * by the desktop-entry rules and only then applies the file's string escapes through
 * escapeForFile, because readers undo the escapes before they split the value. autostartEntryText
 * uses execArgument for the executable path. autostartEntryEnabled scans the entry line by line
 * with trimmed, tracks whether it is inside the [Desktop Entry] group, and returns false at the
 * first key there that switches the entry off.
 */
#include "platform/linux/DesktopEntry.h"

namespace mirelo {
namespace {

// Any of these characters forces quoting; an empty argument is quoted as well, so it survives as
// "".
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#`()";

// The file's own string escapes, which readers undo before they split the Exec value.
std::string escapeForFile(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string_view trimmed(std::string_view s) {
    // Only spaces and tabs are trimmed at the front, while a trailing \r is also dropped. On a
    // line holding only \r, first is 0 and last is npos, so npos - 0 + 1 wraps to 0 and the result
    // is empty.
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

} // namespace

std::string execArgument(std::string_view argument) {
    const bool quote =
        argument.empty() || argument.find_first_of(kReserved) != std::string_view::npos;
    std::string out;
    if (quote) {
        out += '"';
    }
    for (char c : argument) {
        // % is doubled inside or outside quotes because Exec field codes start with it; for
        // example, 50% becomes 50%%.
        if (c == '%') {
            out += "%%";
            continue;
        }
        // For example, a\b contains a reserved backslash, so it is quoted and becomes "a\\b" here,
        // and then "a\\\\b" after escapeForFile.
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) {
            out += '\\';
        }
        out += c;
    }
    if (quote) {
        out += '"';
    }
    return escapeForFile(out);
}

std::string autostartEntryText(std::string_view executable) {
    std::string text = "[Desktop Entry]\n"
                       "Type=Application\n";
    text += "Name=" + std::string(kApplicationName) + "\n";
    text += "Comment=Copies one-time codes from notification banners\n";
    text += "Exec=" + execArgument(executable) + "\n";
    text += "Icon=" + std::string(kDesktopId) + "\n";
    text += "Terminal=false\n";
    return text;
}

bool autostartEntryEnabled(std::string_view text) {
    bool inMainGroup = false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Blank lines and comments are skipped before the group check, so they never change
        // inMainGroup.
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            // Any later group header ends the main group, and keys under it are ignored.
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        const auto equals = line.find('=');
        if (!inMainGroup || equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = trimmed(line.substr(0, equals));
        const std::string_view value = trimmed(line.substr(equals + 1));
        // Booleans as GLib reads them, which is what session managers use.
        if ((key == "Hidden" && (value == "true" || value == "1")) ||
            (key == "X-GNOME-Autostart-enabled" && (value == "false" || value == "0"))) {
            // The first switching key decides, so a later Hidden=false does not undo an earlier
            // X-GNOME-Autostart-enabled=false.
            return false;
        }
    }
    // Empty text, or text with no switching key in the main group, counts as enabled.
    return true;
}

} // namespace mirelo
