// SPDX-License-Identifier: MIT
// The views in the user's language, as the program starts them: this executable runs under
// LANG=C, de_DE.UTF-8 and ja_JP.UTF-8, and in German with English first in LANGUAGE
// (tests/CMakeLists.txt), with the translations the locale chooses. In every language each text
// fits its widget whole (no label cut or elided, no button narrower than its text) and every widget
// lies within its window; where a translation is chosen, it is the one shown, ages and numbers
// included. Under C the texts are the English ones word for word (MenuTextsAndInsetsTest runs in
// the same executable there).
#include "app/Popover.h"
#include "app/PreferencesWindow.h"
#include "app/Translations.h"
#include "setup/FloatingPanelWindow.h"

#include "ViewTestSupport.h"

#include <QAbstractButton>
#include <QLabel>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mirelo::test {
namespace {

// The language the environment chooses ("de", "ja"), or empty for English.
std::string chosenLanguage() {
    static const std::string language = [] {
        static QObject owner;
        return installTranslations(owner).toStdString();
    }();
    return language;
}

// The translations are in place before any test runs, as main installs them before any window.
class Translated final : public ::testing::Environment {
public:
    void SetUp() override { chosenLanguage(); }
};
::testing::Environment* const kTranslated =
    ::testing::AddGlobalTestEnvironment(new Translated); // owned by gtest

// One window to look at: made, shown and settled by `open`; the objects it needs live in
// `keep`. Adding a window (a dialog) to the check is one more row of kWindows.
struct Window {
    const char* name;
    std::function<QWidget*(std::vector<std::shared_ptr<void>>& keep)> open;
};

// The popover in one of its forms, on a platform of its own.
Window popover(const char* name, bool trusted,
               const std::function<void(SimPlatform&, AppState&)>& prepare) {
    return {name, [=](std::vector<std::shared_ptr<void>>& keep) -> QWidget* {
                auto sim = std::make_shared<SimPlatform>();
                sim->accessibility.setTrusted(trusted);
                auto state = AppState::make(sim->platform());
                prepare(*sim, *state);
                auto shown = std::make_shared<Popover>(state, sim->workspace);
                shown->popUp(std::nullopt, std::nullopt);
                keep.insert(keep.end(), {sim, state, shown});
                return shown.get();
            }};
}

// The Preferences window at its natural size, with two applications seen (one ignored) and
// clearing on; or where the banner source cannot tell senders, with its note instead of the list.
Window preferences(const char* name, bool sendersKnown) {
    return {name, [=](std::vector<std::shared_ptr<void>>& keep) -> QWidget* {
                auto sim = std::make_shared<SimPlatform>();
                sim->accessibility.setTrusted(true);
                auto state = AppState::make(sim->platform());
                state->setBannerSendersKnown(sendersKnown);
                state->noteApplicationSeen("KDE Connect");
                state->noteApplicationSeen("Thunderbird");
                state->setApplicationIgnored("Thunderbird", true);
                state->setClearClipboardAfter(30);
                auto shown = std::make_shared<PreferencesWindow>(state);
                shown->present();
                shown->resize(shown->sizeHint());
                keep.insert(keep.end(), {sim, state, shown});
                return shown.get();
            }};
}

const Window kWindows[] = {
    popover("popover without permission", false, [](SimPlatform&, AppState&) {}),
    popover("popover, monitoring, no codes", true, [](SimPlatform&, AppState&) {}),
    popover("popover, codes of seconds and a minute ago", true,
            [](SimPlatform& sim, AppState& state) {
                state.addOTP("739204", "Notification");
                sim.mainLoop.advance(Seconds{49});
                state.addOTP("482913", "Notification");
                sim.mainLoop.advance(Seconds{12});
            }),
    popover("popover, monitoring stopped", true,
            [](SimPlatform&, AppState& state) { state.toggleMonitoring(); }),
    preferences("preferences, applications seen, clearing on", true),
    preferences("preferences where senders are unknown", false),
    {"setup card",
     [](std::vector<std::shared_ptr<void>>& keep) -> QWidget* {
         auto panel = std::make_shared<FloatingPanelWindow>(
             440, 100, QUrl(QStringLiteral("file:///usr/share/applications/mirelo.desktop")));
         panel->window()->show();
         keep.push_back(panel);
         return panel->window();
     }},
};

// The text a label draws: a label with a buddy shows its mnemonic "&" as an underline, and "&&"
// as one "&".
QString drawnText(const QLabel& label) {
    if (label.buddy() == nullptr) {
        return label.text();
    }
    QString drawn;
    const QString text = label.text();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        drawn += text[i];
    }
    return drawn;
}

// Where a widget's text does not fit it; empty when it does (or it has none).
std::string unfitText(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        if (label->text().isEmpty()) {
            return {};
        }
        const QRect room = label->contentsRect();
        const QFontMetrics metrics(label->font());
        if (label->wordWrap()) {
            if (label->heightForWidth(label->width()) > label->height()) {
                return "wraps to more lines than its height holds";
            }
        } else if (const int wide = metrics.horizontalAdvance(drawnText(*label));
                   wide > room.width()) {
            return "is " + std::to_string(wide) + " pixels wide in " + std::to_string(room.width());
        }
        return {};
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        const QSize wanted = button->sizeHint();
        if (!button->text().isEmpty() &&
            (wanted.width() > button->width() || wanted.height() > button->height())) {
            return "needs " + std::to_string(wanted.width()) + "x" +
                   std::to_string(wanted.height()) + " and has " + std::to_string(button->width()) +
                   "x" + std::to_string(button->height());
        }
    }
    return {};
}

std::string textOf(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        return label->text().toStdString();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        return button->text().toStdString();
    }
    return {};
}

class LocalizedViewsTest : public ViewTest {};

TEST_F(LocalizedViewsTest, EveryTextFitsAndNothingIsClipped) {
    SCOPED_TRACE("language: " + (chosenLanguage().empty() ? "English" : chosenLanguage()));
    for (const Window& window : kWindows) {
        SCOPED_TRACE(window.name);
        std::vector<std::shared_ptr<void>> keep;
        QWidget* root = window.open(keep);
        settle();
        const QRect bounds = root->rect();
        int texts = 0;
        for (const QWidget* widget : root->findChildren<QWidget*>()) {
            if (!shown(widget)) {
                continue;
            }
            const std::string name =
                widget->objectName().toStdString() + " \"" + textOf(*widget) + "\"";
            const QRect area(widget->mapTo(root, QPoint()), widget->size());
            EXPECT_TRUE(bounds.contains(area))
                << name << " at " << area.x() << "," << area.y() << " " << area.width() << "x"
                << area.height() << " leaves its window of " << bounds.width() << "x"
                << bounds.height();
            const std::string unfit = unfitText(*widget);
            EXPECT_TRUE(unfit.empty()) << name << " " << unfit;
            texts += textOf(*widget).empty() ? 0 : 1;
        }
        EXPECT_GT(texts, 0);
    }
}

TEST_F(LocalizedViewsTest, TheChosenLanguageIsShownWithItsNumbersAndPlurals) {
    // The environment's language (LANGUAGE, then LANG) chooses the translation; English before
    // a translated language, or no language at all, chooses none. Each run says what it expects.
    ASSERT_TRUE(qEnvironmentVariableIsSet("MIRELO_TEST_LANGUAGE"));
    EXPECT_EQ(chosenLanguage(), qEnvironmentVariable("MIRELO_TEST_LANGUAGE").toStdString());

    // An empty list first, with its status line; then two codes.
    start(true);
    const std::map<std::string, std::string> kStatus = {
        {"", "Monitoring"}, {"de", "Überwachung aktiv"}, {"ja", "監視中"}};
    {
        Popover empty(state, sim.workspace);
        empty.popUp(std::nullopt, std::nullopt);
        settle();
        EXPECT_EQ(text(empty, "statusLine"), kStatus.at(chosenLanguage()));
    }
    state->addOTP("739204", "Notification");
    sim.mainLoop.advance(Seconds{61});
    state->addOTP("482913", "Notification");
    sim.mainLoop.advance(Seconds{5});
    Popover shown(state, sim.workspace);
    shown.popUp(std::nullopt, std::nullopt);
    settle();
    struct Case {
        const char* widget;
        std::map<std::string, std::string> text; // by language; "" is English
    };
    const Case kCases[] = {
        {"launchAtLoginCheckbox",
         {{"", "Launch at Login"}, {"de", "Bei Anmeldung starten"}, {"ja", "ログイン時に起動"}}},
        {"recentCodesHeading",
         {{"", "Recent Codes"}, {"de", "Letzte Codes"}, {"ja", "最近のコード"}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.widget);
        const QWidget* widget = find(shown, c.widget);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(textOf(*widget), c.text.at(chosenLanguage()));
    }
    // Ages count with the language's words; the newest code is first.
    const std::map<std::string, std::vector<std::string>> kSourceLines = {
        {"", {"Notification \u00b7 5s ago", "Notification \u00b7 1m ago"}},
        {"de", {"Benachrichtigung \u00b7 vor 5 s", "Benachrichtigung \u00b7 vor 1 min"}},
        {"ja", {"通知・5 秒前", "通知・1 分前"}},
    };
    std::vector<std::string> lines;
    for (const OTPRow* row : rows(shown)) {
        lines.push_back(text(*row, "sourceLine"));
    }
    EXPECT_EQ(lines, kSourceLines.at(chosenLanguage()));
}

} // namespace
} // namespace mirelo::test
