// SPDX-License-Identifier: MIT
#include "platform/linux/desktop/DesktopEntry.h"

#include <algorithm>
#include <vector>

namespace mirelo {
namespace {

// The characters that make execArgument wrap an argument in double quotes: blanks, quotes, the
// backslash and the shell's metacharacters; an argument like `my app` or `a$b` is quoted, while
// `--autostart` is not.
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

// Undoes escapeForFile, and the `\s` that other writers use for a space.
std::string unescapeFromFile(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        // A backslash that ends the value has nothing to escape and is kept as it is; an unknown
        // escape such as `\x` yields `x` through the default branch.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[++i]) {
        case 's':
            out += ' ';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            out += value[i];
        }
    }
    return out;
}

std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    // Trailing `\r` is cut as well, so files with CRLF line ends read like LF ones. A line of
    // blanks only comes out empty.
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Calls `visit(key, value)` for each entry of the [Desktop Entry] group, in file order.
template <typename Visit>
void forEachMainKey(std::string_view text, Visit visit) {
    bool inMainGroup = false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        // The last line may lack a newline; it is still read and then the view is emptied.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            // Any group header switches groups, so keys in `[Desktop Action ...]` or later groups
            // are skipped; only the exact trimmed header turns the main group back on.
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        const auto equals = line.find('=');
        // Lines without `=` are ignored; both sides are trimmed, so `Exec = foo` gives the key
        // `Exec` and the value `foo`.
        if (inMainGroup && equals != std::string_view::npos) {
            visit(trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)));
        }
    }
}

// The arguments of an Exec value whose file escapes are undone, split and unquoted the way
// GLib's shell parser does it (double and single quotes, backslashes), "%%" read as "%".
std::vector<std::string> execArguments(std::string_view exec) {
    std::vector<std::string> arguments;
    std::string out;
    bool inArgument = false;
    char quote = 0;
    // inArgument tells an argument that was started, even an empty quoted one like `""`, from a
    // run of blanks, which yields nothing. The `%%` collapse happens here on the finished text:
    // `50%%` becomes `50%`, and a lone `%` stays.
    const auto endArgument = [&] {
        if (inArgument) {
            std::string argument;
            for (size_t at = 0; at < out.size(); ++at) {
                argument += out[at];
                if (out[at] == '%' && at + 1 < out.size() && out[at + 1] == '%') {
                    ++at;
                }
            }
            arguments.push_back(std::move(argument));
        }
        out.clear();
        inArgument = false;
    };
    for (size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        // Inside single quotes every character is literal until the closing quote.
        if (quote == '\'') {
            if (c == '\'') {
                quote = 0;
            } else {
                out += c;
            }
        } else if (quote == '"') {
            if (c == '"') {
                quote = 0;
            } else if (c == '\\' && i + 1 < exec.size() &&
                       std::string_view("\"`$\\").find(exec[i + 1]) != std::string_view::npos) {
                out += exec[++i];
            } else {
                out += c;
            }
        } else if (c == ' ' || c == '\t' || c == '\n') {
            endArgument();
        } else if (c == '"' || c == '\'') {
            // Opening a quote marks the argument as started, so `''` produces an empty argument.
            quote = c;
            inArgument = true;
        } else if (c == '\\' && i + 1 < exec.size()) {
            out += exec[++i];
            inArgument = true;
        } else {
            out += c;
            inArgument = true;
        }
    }
    // Flushes the last argument. A quote left open simply ends with the input, and its text is
    // kept.
    endArgument();
    return arguments;
}

// The arguments of the entry's Exec key; a key given twice counts with its last value, as GLib
// reads it.
std::vector<std::string> entryExecArguments(std::string_view text) {
    std::vector<std::string> arguments;
    forEachMainKey(text, [&arguments](std::string_view key, std::string_view value) {
        if (key == "Exec") {
            // The file's escapes are undone before splitting, mirroring execArgument, which
            // applies them last. Each Exec key overwrites the result, which is how the last one
            // wins.
            arguments = execArguments(unescapeFromFile(value));
        }
    });
    return arguments;
}

} // namespace

std::string execArgument(std::string_view argument) {
    // The empty argument is quoted too, because `""` is the only way it survives the split.
    const bool quote =
        argument.empty() || argument.find_first_of(kReserved) != std::string_view::npos;
    std::string out;
    if (quote) {
        out += '"';
    }
    for (char c : argument) {
        if (c == '%') {
            // `%` is doubled whether or not the argument is quoted; `a b%` becomes `"a b%%"`.
            out += "%%";
            continue;
        }
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) {
            out += '\\';
        }
        out += c;
    }
    if (quote) {
        out += '"';
    }
    // A backslash is reserved, so `C:\x` is first quoted as `"C:\\x"` and then doubled again here
    // to `"C:\\\\x"`.
    return escapeForFile(out);
}

std::string autostartProgram(std::string_view executable, std::string_view onPath) {
    const auto slash = executable.rfind('/');
    const std::string_view name =
        slash == std::string_view::npos ? executable : executable.substr(slash + 1);
    // The name is empty when the executable ends in `/`. An empty onPath means the lookup found
    // nothing. For example, `/usr/bin/mirelo` with the same onPath gives `mirelo`, while an onPath
    // of `/usr/local/bin/mirelo` keeps the absolute path.
    if (!name.empty() && !onPath.empty() && onPath == executable) {
        return std::string(name);
    }
    return std::string(executable);
}

std::string autostartEntryText(std::string_view program) {
    std::string text = "[Desktop Entry]\n"
                       "Type=Application\n";
    text += "Name=" + std::string(kApplicationName) + "\n";
    text += "Comment=Copies one-time codes from notification banners\n";
    // The option is appended unquoted; it holds none of kReserved.
    text += "Exec=" + execArgument(program) + " " + std::string(kLoginLaunchOption) + "\n";
    // TryExec is a plain string, not a command line: no quoting, only the file's escapes.
    text += "TryExec=" + escapeForFile(program) + "\n";
    text += "Icon=" + std::string(kDesktopId) + "\n";
    text += "Terminal=false\n";
    return text;
}

bool autostartEntryEnabled(std::string_view text) {
    // An entry counts as on unless a key turns it off. Once off it stays off, so a later
    // `Hidden=false` does not undo an earlier `Hidden=true`. Values are compared exactly, so
    // `True` does not count.
    bool enabled = true;
    forEachMainKey(text, [&enabled](std::string_view key, std::string_view value) {
        // Booleans as GLib reads them, which is what session managers use.
        if ((key == "Hidden" && (value == "true" || value == "1")) ||
            (key == "X-GNOME-Autostart-enabled" && (value == "false" || value == "0"))) {
            enabled = false;
        }
    });
    return enabled;
}

std::optional<std::string> autostartEntryProgram(std::string_view text) {
    const std::vector<std::string> arguments = entryExecArguments(text);
    // `Exec=""` splits into a single empty argument, which is treated as no program.
    if (arguments.empty() || arguments.front().empty()) {
        return std::nullopt;
    }
    return arguments.front();
}

bool autostartEntryPassesLoginOption(std::string_view text) {
    const std::vector<std::string> arguments = entryExecArguments(text);
    // The option must appear after the program, in any position. The match is exact, so
    // `--autostart=1` does not count.
    return arguments.size() > 1 &&
           std::find(arguments.begin() + 1, arguments.end(), kLoginLaunchOption) != arguments.end();
}

} // namespace mirelo
