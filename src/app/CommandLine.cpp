// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

#include "platform/linux/desktop/DesktopEntry.h"

#include <QCommandLineParser>

namespace mirelo {
namespace {

// The name used in messages and in the usage line, whatever argv[0] says.
constexpr auto kProgram = "mirelo";
// The option's name below is taken with substr(2), which is correct only if the option starts with
// exactly these two dashes.
static_assert(kLoginLaunchOption.starts_with("--"));

// The options QGuiApplication and QApplication take from the command line themselves.
void acceptQtOptions(QCommandLineParser& parser) {
    // Without these, the parser would reject Qt's own options as unknown. Declaring them as taking
    // a value keeps "-platform xcb" from leaving "xcb" behind as an unexpected positional
    // argument.
    const char* const kOptionsWithValue[] = {"platform", "platformtheme", "plugin",    "display",
                                             "session",  "style",         "stylesheet"};
    for (const char* name : kOptionsWithValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    QCommandLineOption reverse(QStringLiteral("reverse"));
    reverse.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(reverse);
}

} // namespace

// Cases are tried in order: parse error, positional argument, help, version, then the flags. So
// --help wins over --version and both win over --show. Only the two error cases fall through to
// the "Try" hint at the end.
CommandLine parseCommandLine(const QStringList& arguments, const QString& version) {
    QCommandLineParser parser;
    // Qt's own options are single-dash words (-platform xcb).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Watches the desktop's notification banners and copies each new one-time verification\n"
        "code to the clipboard. Its tray icon opens a popover with the recent codes.\n"
        "One Mirelo runs per session: started again, it opens the running one's popover."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption showVersion({QStringLiteral("v"), QStringLiteral("version")},
                                         QStringLiteral("Show the version and exit."));
    const QCommandLineOption show(
        QStringLiteral("show"),
        QStringLiteral("Open the popover (of the Mirelo already running, or of this one)."));
    const QCommandLineOption preferences(
        QStringLiteral("preferences"),
        QStringLiteral("Open the Preferences window (of the Mirelo already running, or of this\n"
                       "one)."));
    // The autostart entry's option, without its dashes.
    const QCommandLineOption atLogin(
        QString::fromLatin1(kLoginLaunchOption.substr(2).data(),
                            static_cast<qsizetype>(kLoginLaunchOption.size() - 2)),
        QStringLiteral("Started at login: monitor without opening a window, also where the\n"
                       "desktop shows no tray icons (the autostart entry passes it)."));
    // Qt's options are added after the program's own, and hidden, so --help lists only these five.
    parser.addOptions({help, showVersion, show, preferences, atLogin});
    acceptQtOptions(parser);

    CommandLine result;
    const QString program = QString::fromLatin1(kProgram);
    // parse fails on an unknown option or a missing value, and errorText names which.
    if (!parser.parse(arguments)) {
        result.action = CommandLine::Action::Error;
        result.text = program + QStringLiteral(": ") + parser.errorText() + QLatin1Char('\n');
    } else if (!parser.positionalArguments().isEmpty()) {
        result.action = CommandLine::Action::Error;
        result.text = program + QStringLiteral(": unexpected argument '") +
                      parser.positionalArguments().constFirst() + QStringLiteral("'.\n");
    } else if (parser.isSet(help)) {
        result.action = CommandLine::Action::Help;
        // Without an application object the parser cannot name the program: its first line is
        // the usage line, written here.
        const QString text = parser.helpText();
        // If the help text had no newline, mid(size) would be empty and only the usage line would
        // remain. Otherwise, for example, "Usage: mirelo [options]\n\nWatches…" keeps everything
        // after the parser's first line.
        const qsizetype firstLineEnd = text.indexOf(QLatin1Char('\n'));
        result.text = QStringLiteral("Usage: ") + program + QStringLiteral(" [options]") +
                      text.mid(firstLineEnd < 0 ? text.size() : firstLineEnd);
        return result;
    } else if (parser.isSet(showVersion)) {
        result.action = CommandLine::Action::Version;
        result.text = program + QLatin1Char(' ') + version + QLatin1Char('\n');
        return result;
    } else {
        // The flags are independent: --show and --preferences may both be set, and atLogin
        // combines with either.
        result.show = parser.isSet(show);
        result.preferences = parser.isSet(preferences);
        result.atLogin = parser.isSet(atLogin);
        return result;
    }
    // Only the two error branches reach this line, so every error message ends with a pointer to
    // --help.
    result.text += QStringLiteral("Try '") + program + QStringLiteral(" --help'.\n");
    return result;
}

} // namespace mirelo
