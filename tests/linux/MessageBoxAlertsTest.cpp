// SPDX-License-Identifier: MIT
#include "platform/linux/desktop/MessageBoxAlerts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace mirelo {
namespace {

// What the user saw in the box.
struct Seen {
    QString text;
    QString informativeText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Each button's text as listed by box->buttons(); the checks below only test membership.
    QStringList buttons; // in the order they were added
    QString defaultButton;
    // Whether the box carried Qt::WindowStaysOnTopHint.
    bool onTop = false;
};

// Runs `alert` and answers it from inside its modal loop, as soon as it is on screen, with
// `answer` (which gets the box); returns the result and what was seen.
std::pair<int, Seen> answerAlert(const Alert& alert,
                                 const std::function<void(QMessageBox&)>& answer) {
    // A 10 ms timer started before runModal fires inside the modal loop. Ticks pass until the
    // active modal widget is a visible QMessageBox; then it stops, records the box once and calls
    // answer, which has to close the box for runModal to return.
    Seen seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // qobject_cast gives null for no modal widget or one that is not a QMessageBox, and both
        // just wait for the next tick.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        poll.stop();
        seen.text = box->text();
        seen.informativeText = box->informativeText();
        seen.icon = box->icon();
        for (QAbstractButton* button : box->buttons()) {
            // buttons() lists them by the order of their roles; ours want the order added.
            seen.buttons << button->text();
        }
        // An empty string stands for no default button.
        seen.defaultButton = box->defaultButton() != nullptr ? box->defaultButton()->text() : "";
        seen.onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        answer(*box);
    });
    poll.start(10);
    MessageBoxAlerts alerts;
    // Called before runModal, as the alert is raised in use.
    alerts.activateIgnoringOtherApps();
    const int result = alerts.runModal(alert);
    return {result, seen};
}

// Returns nullptr when no button has that text.
QAbstractButton* buttonTitled(QMessageBox& box, const QString& title) {
    for (QAbstractButton* button : box.buttons()) {
        if (button->text() == title) {
            return button;
        }
    }
    return nullptr;
}

// The expected results show the first button answers 1000 and the second 1001, Return picks the
// first as the default, and Escape picks the declining second.
TEST(MessageBoxAlerts, ShowsTheAlertAndAnswersTheButtonChosen) {
    const Alert question{"Launch Mirelo at login?",
                         "Mirelo can start when you log in.",
                         AlertStyle::Informational,
                         {"Launch on restart", "Not Now"}};
    struct Case {
        const char* name;
        std::function<void(QMessageBox&)> answer;
        int want;
    };
    const Case kCases[] = {
        {"first button", [](QMessageBox& b) { buttonTitled(b, "Launch on restart")->click(); },
         1000},
        {"second button", [](QMessageBox& b) { buttonTitled(b, "Not Now")->click(); }, 1001},
        {"Return takes the first",
         [](QMessageBox& b) {
             QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
             QApplication::sendEvent(&b, &enter);
         },
         1000},
        {"Escape takes the declining one",
         [](QMessageBox& b) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&b, &escape);
         },
         1001},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case shows a new box for the same alert, so every case checks what was shown as
        // well as the result.
        const auto [result, seen] = answerAlert(question, c.answer);
        EXPECT_EQ(result, c.want);
        EXPECT_EQ(seen.text, "Launch Mirelo at login?");
        EXPECT_EQ(seen.informativeText, "Mirelo can start when you log in.");
        EXPECT_EQ(seen.icon, QMessageBox::Information);
        EXPECT_TRUE(seen.buttons.contains("Launch on restart"));
        EXPECT_TRUE(seen.buttons.contains("Not Now"));
        EXPECT_EQ(seen.defaultButton, "Launch on restart");
        EXPECT_TRUE(seen.onTop);
    }
}

// A one-button alert, closed by clicking OK; 1000 shows the single button counts as the first.
TEST(MessageBoxAlerts, IconFollowsTheStyle) {
    struct Case {
        AlertStyle style;
        QMessageBox::Icon want;
    };
    for (const auto& c : {Case{AlertStyle::Warning, QMessageBox::Warning},
                          Case{AlertStyle::Informational, QMessageBox::Information},
                          Case{AlertStyle::Critical, QMessageBox::Critical}}) {
        // The style has no text form for the trace, so its numeric value is shown.
        SCOPED_TRACE(static_cast<int>(c.style));
        const auto [result, seen] =
            answerAlert({"Could not enable launch at login", "Permission denied", c.style, {"OK"}},
                        [](QMessageBox& b) { buttonTitled(b, "OK")->click(); });
        EXPECT_EQ(result, 1000);
        EXPECT_EQ(seen.icon, c.want);
    }
}

} // namespace
} // namespace mirelo
