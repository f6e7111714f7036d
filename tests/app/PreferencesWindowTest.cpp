// SPDX-License-Identifier: MIT
// The Preferences window on the simulated platform: its texts and defaults, every setting stored
// and applied the moment it changes, the window following changes made elsewhere, the list of
// applications, and the keyboard.
#include "app/PreferencesWindow.h"

#include "ViewTestSupport.h"
#include "app/Mnemonics.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>

namespace mirelo::test {
namespace {

// Fixture for the Preferences window: open starts the view test with the given trust, builds the
// window over the shared state, presents it and settles, so every lookup after open sees a
// visible, laid-out window.
class PreferencesWindowTest : public ViewTest {
protected:
    void open(bool trusted = true) {
        start(trusted);
        window = std::make_unique<PreferencesWindow>(state);
        window->present();
        settle();
    }

    QCheckBox* box(const char* name) const { return find<QCheckBox>(*window, name); }

    // A click on a check box's label, where a user clicks (a box stretched by its layout does
    // not take clicks right of its text).
    static void click(QAbstractButton* button) {
        ASSERT_NE(button, nullptr);
        // settle runs after the click so the state and the window have both reacted before the
        // caller checks them.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        settle();
    }

    // A label as the user reads it: without the '&' of its mnemonic.
    static std::string shownText(const QString& text) {
        QString plain = text;
        // An escaped "&&" is parked as \x01 so that removing the mnemonic '&' cannot touch it,
        // then restored as one '&': "&AT&&T" becomes "AT&T".
        plain.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        plain.remove(QLatin1Char('&'));
        plain.replace(QStringLiteral("\x01"), QStringLiteral("&"));
        return plain.toStdString();
    }

    // The application rows, top to bottom: shown name, full name (tool tip), ticked.
    struct Row {
        std::string shown;
        std::string full;
        bool ignored;
        // Defaulted equality lets whole lists of rows be compared in one EXPECT_EQ.
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> applicationRows() const {
        std::vector<Row> found;
        // The order findChildren returns is not the order on screen, so the rows are sorted by y
        // to read them top to bottom.
        auto boxes = window->findChildren<QCheckBox*>(QStringLiteral("applicationRow"));
        std::ranges::sort(boxes,
                          [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
        for (const QCheckBox* row : boxes) {
            found.push_back(
                {shownText(row->text()), row->toolTip().toStdString(), row->isChecked()});
        }
        return found;
    }

    // Matched on the tool tip, the full name, because the shown text may be cut or carry mnemonic
    // ampersands; with no match a failure is recorded and null comes back, which click asserts
    // against.
    QCheckBox* applicationRow(const std::string& name) const {
        for (auto* row : window->findChildren<QCheckBox*>(QStringLiteral("applicationRow"))) {
            if (row->toolTip().toStdString() == name) {
                return row;
            }
        }
        ADD_FAILURE() << "no row for " << name;
        return nullptr;
    }

    std::unique_ptr<PreferencesWindow> window;
};

TEST_F(PreferencesWindowTest, ShowsItsTextsAndTheDefaults) {
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Mirelo Preferences"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());

    struct Check {
        const char* name;
        const char* text;
        bool checked;
    };
    const Check kChecks[] = {
        {"recogniseMoreCodesCheckbox", "Recognise more codes (other languages, codes with letters)",
         false},
        {"clearClipboardCheckbox", "Clear the clipboard after a code is copied", false},
        {"showCopiedNotificationCheckbox", "Show a notification when a code is copied", true},
        {"launchAtLoginCheckbox", "Launch at Login", false},
    };
    for (const Check& c : kChecks) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shownText(box(c.name)->text()), c.text);
        EXPECT_EQ(box(c.name)->isChecked(), c.checked);
        EXPECT_TRUE(shown(box(c.name)));
    }
    EXPECT_EQ(shownText(find<QGroupBox>(*window, "ignoredApplicationsGroup")->title()),
              "Ignore codes from these applications");
    EXPECT_EQ(shownText(find<QLabel>(*window, "clearAfterLabel")->text()), "Clear after:");
    EXPECT_EQ(text(*window, "clearingNote"),
              "Only if the clipboard still holds the code. Clipboard managers keep no copy of "
              "codes, so a cleared code is gone for good.");
    EXPECT_EQ(text(*window, "emptyApplicationsHint"),
              "Applications whose notifications Mirelo has seen since it started appear here.");
    EXPECT_TRUE(shown(find(*window, "emptyApplicationsHint")));
    EXPECT_FALSE(shown(find(*window, "unknownSendersNote")));
    EXPECT_EQ(find<QLineEdit>(*window, "applicationNameField")->placeholderText(),
              QStringLiteral("Application name"));
    EXPECT_EQ(shownText(find<QPushButton>(*window, "addApplicationButton")->text()), "Add");
    EXPECT_FALSE(find<QPushButton>(*window, "addApplicationButton")->isEnabled());
    EXPECT_EQ(shownText(find<QPushButton>(*window, "closeButton")->text()), "Close");

    auto* spin = find<QSpinBox>(*window, "clearAfterSpinBox");
    // Defaults: clearing is off, so the spin box is disabled yet already offers 30 seconds within
    // 10 to 300, shown with its unit.
    EXPECT_EQ(spin->value(), 30);
    EXPECT_EQ(spin->minimum(), 10);
    EXPECT_EQ(spin->maximum(), 300);
    EXPECT_FALSE(spin->isEnabled());
    EXPECT_EQ(spin->text(), QStringLiteral("30 seconds"));
}

TEST_F(PreferencesWindowTest, EachSettingIsStoredAndAppliedAtOnce) {
    open();
    // Each click is checked twice: the state's getter for the effect now, and the simulated
    // preferences store for what was written.
    auto& prefs = sim.preferences;

    click(box("recogniseMoreCodesCheckbox"));
    EXPECT_TRUE(state->recogniseMoreCodes());
    EXPECT_TRUE(prefs.boolForKey(AppState::kRecogniseMoreCodesKey));

    click(box("showCopiedNotificationCheckbox"));
    EXPECT_FALSE(state->showCopiedNotification());
    EXPECT_EQ(prefs.stringForKey(AppState::kShowCopiedNotificationKey), "false");

    click(box("launchAtLoginCheckbox"));
    EXPECT_TRUE(state->launchAtLoginEnabled());
    EXPECT_EQ(sim.loginItem.status(), LoginItemStatus::Enabled);

    // Clearing: on with the offered 30 s, then another delay, off, and on again with it.
    auto* spin = find<QSpinBox>(*window, "clearAfterSpinBox");
    click(box("clearClipboardCheckbox"));
    // Ticking the box takes the spin box's offered 30 seconds, stored as the string "30".
    EXPECT_EQ(state->clearClipboardAfter(), 30);
    EXPECT_EQ(prefs.stringForKey(AppState::kClearClipboardAfterKey), "30");
    EXPECT_TRUE(spin->isEnabled());
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(state->clearClipboardAfter(), 31);
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("120"));
    // keyClicks types 120 into the editor without ending the edit, so the delay stays at the 31
    // set by the arrow key until Return.
    EXPECT_EQ(state->clearClipboardAfter(), 31) << "applied when editing ends, not at each key";
    // Return commits the typed value; the visibility check below shows it is not also passed on to
    // the window's buttons.
    QTest::keyClick(spin, Qt::Key_Return);
    EXPECT_EQ(state->clearClipboardAfter(), 120);
    EXPECT_EQ(prefs.stringForKey(AppState::kClearClipboardAfterKey), "120");
    EXPECT_TRUE(window->isVisible()) << "Enter in the spin box closed the window";
    settle();
    // settle lets the spin box redraw its text with the unit after editing.
    EXPECT_EQ(spin->text(), QStringLiteral("120 seconds"));
    click(box("clearClipboardCheckbox"));
    EXPECT_EQ(state->clearClipboardAfter(), std::nullopt);
    // Off is stored as "0" and reported as nullopt; the spin box keeps 120, so ticking again
    // brings back 120 rather than 30.
    EXPECT_EQ(prefs.stringForKey(AppState::kClearClipboardAfterKey), "0");
    EXPECT_FALSE(spin->isEnabled());
    click(box("clearClipboardCheckbox"));
    EXPECT_EQ(state->clearClipboardAfter(), 120);
}

TEST_F(PreferencesWindowTest, FollowsChangesMadeElsewhere) {
    open();
    // The popover's switch, the state restored from another place, a login item failing.
    state->setLaunchAtLogin(true);
    state->setRecogniseMoreCodes(true);
    state->setClearClipboardAfter(90);
    state->setShowCopiedNotification(false);
    settle();
    EXPECT_TRUE(box("launchAtLoginCheckbox")->isChecked());
    EXPECT_TRUE(box("recogniseMoreCodesCheckbox")->isChecked());
    EXPECT_TRUE(box("clearClipboardCheckbox")->isChecked());
    EXPECT_EQ(find<QSpinBox>(*window, "clearAfterSpinBox")->value(), 90);
    EXPECT_FALSE(box("showCopiedNotificationCheckbox")->isChecked());

    // A failed change must not look done.
    sim.loginItem.setUnregisterFailure("Permission denied");
    click(box("launchAtLoginCheckbox"));
    settle();
    EXPECT_TRUE(box("launchAtLoginCheckbox")->isChecked());

    // Changed in the system's settings while the window was closed: read again when it opens.
    window->close();
    // Changed on the simulated login item directly, not through the state, so present has to read
    // it again.
    sim.loginItem.setStatus(LoginItemStatus::NotRegistered);
    window->present();
    settle();
    EXPECT_FALSE(box("launchAtLoginCheckbox")->isChecked());
}

TEST_F(PreferencesWindowTest, ListsSeenAndIgnoredApplicationsAndIgnoresByTickOrName) {
    // Stored before open, so the window starts with an ignored name it has not seen this session.
    sim.preferences.setStringList(AppState::kIgnoredApplicationsKey, {"Thunderbird"});
    open();
    EXPECT_EQ(applicationRows(), (std::vector<Row>{{"Thunderbird", "Thunderbird", true}}));
    // One row is enough to hide the hint meant for an empty list.
    EXPECT_FALSE(shown(find(*window, "emptyApplicationsHint")));

    // Seen while the window is open: the list grows, in alphabetical order.
    state->noteApplicationSeen("Signal");
    state->noteApplicationSeen("KDE Connect");
    // Seeing an already listed name again adds no second row for it.
    state->noteApplicationSeen("Thunderbird");
    settle();
    EXPECT_EQ(applicationRows(), (std::vector<Row>{{"KDE Connect", "KDE Connect", false},
                                                   {"Signal", "Signal", false},
                                                   {"Thunderbird", "Thunderbird", true}}));

    click(applicationRow("Signal"));
    EXPECT_TRUE(state->isApplicationIgnored("Signal"));
    click(applicationRow("Thunderbird"));
    EXPECT_FALSE(state->isApplicationIgnored("Thunderbird"));
    // The stored list holds only ignored names: Signal added, Thunderbird removed.
    EXPECT_EQ(sim.preferences.stringListForKey(AppState::kIgnoredApplicationsKey),
              std::vector<std::string>{"Signal"});
    settle();
    // Seen this session, so it stays listed, unticked.
    EXPECT_EQ(applicationRows().back(), (Row{"Thunderbird", "Thunderbird", false}));

    // By name, before it was seen: Enter in the field adds it and leaves the window open.
    auto* field = find<QLineEdit>(*window, "applicationNameField");
    field->setFocus();
    // Typed with spaces around it; isApplicationIgnored("Element") below shows the stored name is
    // trimmed.
    QTest::keyClicks(field, QStringLiteral("  Element  "));
    EXPECT_TRUE(find<QPushButton>(*window, "addApplicationButton")->isEnabled());
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(state->isApplicationIgnored("Element"));
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_TRUE(window->isVisible()) << "Enter in the name field closed the window";
    // An ampersand in a name stays text: the row reads "AT&T Alerts" and sorts first, ahead of
    // Element, KDE Connect, Signal and Thunderbird, making five rows.
    QTest::keyClicks(field, QStringLiteral("AT&T Alerts"));
    QTest::mouseClick(find<QPushButton>(*window, "addApplicationButton"), Qt::LeftButton);
    EXPECT_TRUE(state->isApplicationIgnored("AT&T Alerts"));
    settle();
    EXPECT_EQ(applicationRows().front(), (Row{"AT&T Alerts", "AT&T Alerts", true}));
    EXPECT_EQ(applicationRows().size(), 5U);
}

TEST_F(PreferencesWindowTest, LongAndBrokenNamesAreShortenedAndScrollWithTheirFullNameAtHand) {
    open();
    const int widthBefore = window->width();
    const std::string huge(10000, 'x');
    // Valid UTF-8 holding two replacement characters, shown as it is.
    const std::string broken = "Mail \xEF\xBF\xBD\xEF\xBF\xBD client"; // U+FFFD twice
    state->noteApplicationSeen(huge);
    state->noteApplicationSeen(broken);
    for (int i = 0; i < 20; ++i) {
        state->noteApplicationSeen("Application " + std::to_string(i));
    }
    settle();
    const QCheckBox* hugeRow = applicationRow(huge);
    ASSERT_NE(hugeRow, nullptr);
    // A 10,000-character name must not decide the window's width: its label is cut to under 100
    // characters ending in an ellipsis, and neither the size hint nor the width grows.
    EXPECT_LT(hugeRow->text().size(), 100);
    EXPECT_TRUE(hugeRow->text().endsWith(QChar(0x2026)));
    EXPECT_EQ(hugeRow->toolTip().toStdString(), huge);
    EXPECT_EQ(shownText(applicationRow(broken)->text()), broken);
    EXPECT_LT(window->sizeHint().width(), 800);
    EXPECT_EQ(window->width(), widthBefore);

    // Twenty-two rows scroll in a box of fixed height above the name field; a row reached by Tab
    // scrolls into view.
    auto* scroll = find<QScrollArea>(*window, "applicationsScrollArea");
    const QWidget* field = find(*window, "applicationNameField");
    // The scroll area's bottom edge, mapped into the window, is at or above the name field's top,
    // so the list scrolls above the field instead of pushing it down.
    EXPECT_LE(scroll->mapTo(window.get(), QPoint(0, scroll->height())).y(),
              field->mapTo(window.get(), QPoint()).y());
    EXPECT_LT(scroll->height(), 300);
    // Content taller than the viewport shows that the 22 rows do scroll.
    EXPECT_GT(scroll->widget()->height(), scroll->viewport()->height());
    QCheckBox* last = applicationRow(huge); // "xxxx..." sorts last
    last->setFocus();
    settle();
    // After focusing and settling, the row's top and bottom both lie inside the viewport: focus
    // scrolled it into view.
    const QPoint top = last->mapTo(scroll->viewport(), QPoint());
    EXPECT_GE(top.y(), 0);
    EXPECT_LE(top.y() + last->height(), scroll->viewport()->height());
}

TEST_F(PreferencesWindowTest, WhereBannersDoNotNameTheirSenderANoteStandsInForTheList) {
    open();
    state->noteApplicationSeen("Signal");
    // Senders unknown: the note takes the place of the list, the name field and Add, and the
    // already seen Signal is hidden along with them.
    state->setBannerSendersKnown(false);
    settle();
    EXPECT_TRUE(shown(find(*window, "unknownSendersNote")));
    EXPECT_EQ(text(*window, "unknownSendersNote"),
              "This desktop's notifications do not say which application sent them, so no "
              "application can be ignored here.");
    EXPECT_FALSE(shown(find(*window, "applicationsScrollArea")));
    EXPECT_FALSE(shown(find(*window, "applicationNameField")));
    EXPECT_FALSE(shown(find(*window, "addApplicationButton")));

    state->setBannerSendersKnown(true);
    settle();
    EXPECT_FALSE(shown(find(*window, "unknownSendersNote")));
    EXPECT_TRUE(shown(find(*window, "applicationsScrollArea")));
}

TEST_F(PreferencesWindowTest, WorksFromTheKeyboard) {
    open();
    state->noteApplicationSeen("Signal");
    settle();
    // Tab visits the controls top to bottom, the application rows in between.
    const std::vector<std::string> want = {
        "recogniseMoreCodesCheckbox",     "applicationRow",         "applicationNameField",
        "addApplicationButton",           "clearClipboardCheckbox", "clearAfterSpinBox",
        "showCopiedNotificationCheckbox", "launchAtLoginCheckbox",  "closeButton"};
    box("recogniseMoreCodesCheckbox")->setFocus();
    // Focus starts on the first box, which counts as visited; each Tab then records where the
    // focus went.
    std::vector<std::string> visited = {"recogniseMoreCodesCheckbox"};
    // The spin box is disabled until clearing is on: turn it on from the keyboard first.
    state->setClearClipboardAfter(30);
    // Text in the field enables Add, which Tab would otherwise pass over as a disabled button.
    find<QLineEdit>(*window, "applicationNameField")->setText(QStringLiteral("x"));
    settle();
    for (std::size_t i = 1; i < want.size(); ++i) {
        QWidget* current = QApplication::focusWidget();
        ASSERT_NE(current, nullptr);
        QTest::keyClick(current, Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        // The spin box's editor has the focus on its behalf.
        if (next != nullptr && qobject_cast<QAbstractSpinBox*>(next->parentWidget()) != nullptr) {
            next = next->parentWidget();
        }
        // With no focus widget an empty name is recorded, so the comparison fails instead of the
        // loop crashing.
        visited.push_back(next != nullptr ? next->objectName().toStdString() : "");
    }
    EXPECT_EQ(visited, want);

    // Space ticks the focused box; Escape closes the window, and so does Close.
    box("showCopiedNotificationCheckbox")->setFocus();
    // Space toggles the focused box; the notification setting starts true, so it turns false.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(state->showCopiedNotification());

    // Escape closes the window even with the focus on a check box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    window->present();
    settle();
    QTest::mouseClick(find<QPushButton>(*window, "closeButton"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
}

TEST(Mnemonics, EachLabelGetsALetterOfItsOwn) {
    struct Case {
        const char* name;
        QStringList texts;
        QStringList want;
    };
    // Worked case: in "Ab", "Ba", "AB" the first takes A and the second B, leaving "AB" no letter
    // and no mnemonic; "AT&T" takes A and its own ampersand is doubled to stay text, so "Add"
    // takes its next letter, d.
    const Case kCases[] = {
        {"word starts first",
         {"Recognise more", "Clear the clipboard", "Clear after:"},
         {"&Recognise more", "&Clear the clipboard", "Clear &after:"}},
        {"any letter when the word starts are taken", {"Ab", "Ba", "AB"}, {"&Ab", "&Ba", "AB"}},
        {"an ampersand stays a letter", {"AT&T", "Add"}, {"&AT&&T", "A&dd"}},
        {"case does not make a letter new", {"add", "Apply"}, {"&add", "A&pply"}},
        {"a label with no letter or digit gets none", {"…", "123"}, {"…", "&123"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(withMnemonics(c.texts), c.want);
    }
}

TEST_F(PreferencesWindowTest, EveryLabelOfTheWindowHasADifferentMnemonic) {
    open();
    QStringList labels = {find<QGroupBox>(*window, "ignoredApplicationsGroup")->title(),
                          find<QLabel>(*window, "clearAfterLabel")->text()};
    // Every labelled button except the application rows, whose texts come from notifications.
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->objectName() != QLatin1String("applicationRow") && !button->text().isEmpty()) {
            labels.append(button->text());
        }
    }
    // Eight labels: the group title, the clear-after label, the four check boxes, Add and Close.
    EXPECT_EQ(labels.size(), 8);
    QSet<QChar> letters;
    for (const QString& label : labels) {
        // "&[^&]" passes over an escaped "&&", so in "&AT&&T" it finds the A at the start.
        const qsizetype at = label.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
        ASSERT_GE(at, 0) << label.toStdString();
        // Letters are lowered before counting, since case does not make a mnemonic different.
        letters.insert(label[at + 1].toLower());
    }
    EXPECT_EQ(letters.size(), labels.size());
    // The label's letter takes the focus to its spin box.
    state->setClearClipboardAfter(30);
    settle();
    // The label's buddy is the spin box, which is where its mnemonic moves the focus.
    EXPECT_EQ(find<QLabel>(*window, "clearAfterLabel")->buddy(),
              find<QSpinBox>(*window, "clearAfterSpinBox"));
}

} // namespace
} // namespace mirelo::test
