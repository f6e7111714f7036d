// SPDX-License-Identifier: MIT
// A card that must go while the user drags its row, on the real Qt loop and a real X server:
// the pointer is pressed on the row, moved and released through XTest (xdotool), and the card is
// told to go while the drag runs its own event loop inside the row's press handler.
#include "platform/linux/QtMainLoop.h"
#include "platform/sim/SimWindowList.h"
#include "platform/sim/SimWorkspace.h"
#include "setup/AccessibilityDragPanelController.h"
#include "setup/DraggableRowView.h"
#include "setup/FloatingPanelWindow.h"
#include "support/PumpUntil.h"

#include <QApplication>
#include <QDrag>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mirelo {
namespace {

using namespace std::chrono_literals;
using test::insideTheApplicationLoop;
using test::pumpUntil;

// From the press to the card's window gone: a drag on a busy machine may take a while.
constexpr auto kDragDeadline = 60s;

// Runs xdotool and waits for it. Any non-zero exit, or a failure to start it at all, gives false.
bool xdotool(const QStringList& arguments) {
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// Absolute position on the X screen, in device pixels.
bool movePointer(QPoint pixel) {
    return xdotool(
        {QStringLiteral("mousemove"), QString::number(pixel.x()), QString::number(pixel.y())});
}

int loopLevel() {
    // How deeply event loops are nested on this thread; the drag's own loop raises it by one.
    return QThread::currentThread()->loopLevel();
}

class CardDuringDragTest : public ::testing::Test {
protected:
    void SetUp() override {
        // xdotool drives the real X pointer, so both an xcb session and the tool are needed.
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            GTEST_SKIP() << "needs an X11 display";
        }
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
            GTEST_SKIP() << "needs xdotool";
        }
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The simulated screen gets the primary screen's size at the origin, in Qt's logical
        // units.
        windows.setScreens({Rect{0, 0, static_cast<double>(screen.width()),
                                 static_cast<double>(screen.height())}});
    }

    void TearDown() override {
        // Whatever happened, no button stays down for the next case.
        xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    }

    void showSettingsWindow() {
        // A single settings window, large enough to count as one for the panel.
        windows.setWindows(
            std::vector{WindowRecord{"System Settings", 0, Rect{100, 60, 900, 600}}});
    }

    // Returns null when no visible top-level named "floatingPanel" exists.
    static QWidget* shownPanelWindow() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("floatingPanel") && widget->isVisible()) {
                return widget;
            }
        }
        return nullptr;
    }

    QtMainLoop loop;
    SimWindowList windows;
    SimWorkspace workspace;
    FloatingPanelWindowFactory panels{
        [] { return std::string("file:///usr/share/applications/io.mirelo.Mirelo.desktop"); }};
    // Declared last, so the loop, window list, panels and workspace it uses by reference are built
    // before it and destroyed after it.
    std::shared_ptr<AccessibilityDragPanelController> controller =
        std::make_shared<AccessibilityDragPanelController>(loop, windows, panels, workspace);
};

TEST_F(CardDuringDragTest, OnX11ACardThatGoesWhileItsRowIsDraggedGoesWhenTheDragEnds) {
    struct Case {
        const char* name;
        std::function<void()> makeTheCardGo;
    };
    const Case kCases[] = {
        {"the settings application quits",
         [this] {
             // Ends the card by a termination of the settings application's identifier.
             workspace.simulateTermination(
                 RunningApplication{std::string(kSettingsApplicationIdentifier), 4242});
         }},
        {"the settings window is gone for two seconds",
         [this] { windows.setWindows(std::vector<WindowRecord>{}); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Runs the body inside the application's loop, so applicationLevel is the level the drag
        // must exceed.
        insideTheApplicationLoop([&] {
            const int applicationLevel = loopLevel(); // the drag runs one level deeper
            const auto dragging = [&] { return loopLevel() > applicationLevel; };
            showSettingsWindow();
            controller->show();
            QPointer<QWidget> window = shownPanelWindow();
            ASSERT_TRUE(window);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
            QPointer<DraggableRowView> row = window->findChild<DraggableRowView*>();
            ASSERT_TRUE(row);
            const QPoint pressAt =
                row->mapToGlobal(row->rect().center()) * window->devicePixelRatioF();
            ASSERT_TRUE(movePointer(pressAt));
            // Waits for the row to show hover, so the coming press lands on it.
            ASSERT_TRUE(pumpUntil([&] { return row->isHovering(); }));

            bool hiddenDuringTheDrag = false;
            bool destroyedDuringTheDrag = false;
            struct HideWatch : QObject {
                std::function<void()> onHide;
                bool eventFilter(QObject* /*watched*/, QEvent* event) override {
                    if (event->type() == QEvent::Hide) {
                        onHide();
                    }
                    // Never consumes the event; it only records whether the hide came while the
                    // drag loop ran.
                    return false;
                }
            } hideWatch;
            hideWatch.onHide = [&] { hiddenDuringTheDrag = dragging(); };
            window->installEventFilter(&hideWatch);
            // hideWatch is the context, so the connection goes when hideWatch leaves scope. The
            // card's window is expected to be destroyed only after the drag ends.
            QObject::connect(window, &QObject::destroyed, &hideWatch,
                             [&] { destroyedDuringTheDrag = dragging(); });
            // A timer of each mode, as the program's permission poll and the card's tracking.
            int defaultFiredDuringTheDrag = 0;
            int commonFiredDuringTheDrag = 0;
            // 10 ms timers: the Default one must not fire inside the drag loop, while the Common
            // one must.
            const auto defaultTimer =
                loop.scheduleRepeating(Seconds(0.01), TimerMode::Default,
                                       [&] { defaultFiredDuringTheDrag += dragging() ? 1 : 0; });
            const auto commonTimer = loop.scheduleRepeating(Seconds(0.01), TimerMode::Common, [&] {
                commonFiredDuringTheDrag += dragging() ? 1 : 0;
            });

            // What happens inside the drag's own loop, step by step, on conditions.
            enum class Step { WaitingForTheDrag, WaitingForTheCardToGo, Released };
            Step step = Step::WaitingForTheDrag;
            bool stuck = false;
            QElapsedTimer clock;
            clock.start();
            // A QTimer fires in any event loop on the thread, so this driver also runs inside the
            // drag's nested loop.
            QTimer driver;
            driver.setInterval(10);
            QObject::connect(&driver, &QTimer::timeout, [&] {
                // Past the deadline, the drag is cancelled and the button released so the test
                // ends. stuck then fails it.
                if (clock.hasExpired(std::chrono::milliseconds(kDragDeadline).count()) && !stuck) {
                    stuck = true; // end the drag, so that the test ends and says so
                    QDrag::cancel();
                    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
                }
                switch (step) {
                case Step::WaitingForTheDrag:
                    if (dragging()) {
                        // Two moves make the press a real drag before the card is told to go.
                        movePointer(pressAt + QPoint(30, -40));
                        movePointer(pressAt + QPoint(60, -120));
                        c.makeTheCardGo();
                        step = Step::WaitingForTheCardToGo;
                    }
                    break;
                case Step::WaitingForTheCardToGo:
                    // The button is released only once the controller reports hidden, so the card
                    // goes while the drag is still running.
                    if (!controller->isShown()) {
                        xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
                        step = Step::Released;
                    }
                    break;
                case Step::Released:
                    break;
                }
            });
            driver.start();
            // The press starts the drag inside the row's press handler, and from then on the
            // driver moves things along.
            ASSERT_TRUE(xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
            EXPECT_TRUE(
                pumpUntil([&] { return step == Step::Released && !dragging() && window.isNull(); },
                          kDragDeadline + 10s))
                << "the drag did not end, or the card's window stayed";
            driver.stop();
            EXPECT_FALSE(stuck) << "the drag went on after its card had gone";
            EXPECT_TRUE(hiddenDuringTheDrag);
            EXPECT_FALSE(destroyedDuringTheDrag);
            EXPECT_FALSE(controller->isShown());
            // Hiding also removed the controller's termination observer.
            EXPECT_EQ(workspace.terminationObserverCount(), 0U);
            EXPECT_EQ(defaultFiredDuringTheDrag, 0);
            EXPECT_GT(commonFiredDuringTheDrag, 0);
        });
    }
}

} // namespace
} // namespace mirelo
