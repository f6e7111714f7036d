// SPDX-License-Identifier: MIT
// The popover's fixed words and measures, in one table: every text a user reads and every inset
// and spacing of the menu, its two panels and a code row, so that a typo or a wrong number shows.
#include "app/MireloMenu.h"

#include "ViewTestSupport.h"

#include <QAbstractButton>
#include <QLayout>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Insets as they are written: left, top, right, bottom.
inline void PrintTo(const QMargins& margins, std::ostream* out) {
    *out << "(" << margins.left() << ", " << margins.top() << ", " << margins.right() << ", "
         << margins.bottom() << ")";
}

namespace mirelo::test {
namespace {

enum class Form { Permission, Empty, Codes };

const char* nameOf(Form form) {
    switch (form) {
    case Form::Permission:
        return "without permission";
    case Form::Empty:
        return "monitoring, no codes";
    case Form::Codes:
        return "monitoring, one code";
    }
    return "";
}

// The menu in one of its forms, on a platform of its own; in the last form a code arrived
// twelve seconds ago.
struct OpenMenu {
    explicit OpenMenu(Form form) {
        sim.accessibility.setTrusted(form != Form::Permission);
        state = AppState::make(sim.platform());
        if (form == Form::Codes) {
            state->addOTP("482913", "Notification");
            sim.mainLoop.advance(Seconds{12});
        }
        menu = std::make_unique<MireloMenu>(state, sim.workspace);
        menu->show();
    }

    SimPlatform sim;
    std::shared_ptr<AppState> state;
    std::unique_ptr<MireloMenu> menu;
};

class MenuTextsAndInsetsTest : public ViewTest {
protected:
    const QWidget& open(Form form) {
        current.reset();
        current = std::make_unique<OpenMenu>(form);
        settle();
        return *current->menu;
    }

    std::unique_ptr<OpenMenu> current;
};

// The text of a label or a button.
std::string shownText(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text().toStdString();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text().toStdString();
    }
    return "(not a label or a button)";
}

TEST_F(MenuTextsAndInsetsTest, TextsAreWordForWord) {
    struct Case {
        Form form;
        const char* widget;
        const char* text;
    };
    const Case kCases[] = {
        {Form::Permission, "title", "Mirelo"},
        {Form::Permission, "permissionTitle", "Accessibility permission required"},
        {Form::Permission, "permissionExplanation",
         "Mirelo needs Accessibility access to read notification banners and detect OTP codes."},
        {Form::Permission, "openSettingsButton", "Open System Settings"},
        {Form::Permission, "launchAtLoginCheckbox", "Launch at Login"},
        {Form::Permission, "quitButton", "Quit Mirelo"},
        {Form::Empty, "emptyMessage", "No OTP codes detected yet"},
        {Form::Empty, "statusLine", "Monitoring"},
        {Form::Codes, "recentCodesHeading", "Recent Codes"},
        {Form::Codes, "code", "482913"},
        {Form::Codes, "sourceLine", "Notification \u00b7 12s ago"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(nameOf(c.form)) + ": " + c.widget);
        const auto* widget = find(open(c.form), c.widget);
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(shown(widget));
        EXPECT_EQ(shownText(widget), c.text);
    }
}

TEST_F(MenuTextsAndInsetsTest, InsetsAndSpacingsAreThoseOfTheDesign) {
    constexpr int kAny = -1; // a spacing left to the style
    struct Case {
        const char* name;
        Form form;
        const char* widget;
        // Which layout: the widget's own, or one nested in it by item index; none at all for
        // the widget's own contents margins.
        std::vector<int> path;
        bool layout;
        QMargins insets; // left, top, right, bottom
        int spacing;
    };
    const Case kCases[] = {
        {"the menu's stack", Form::Permission, "mireloMenu", {}, true, {0, 0, 0, 0}, 0},
        {"header row", Form::Permission, "header", {}, true, {12, 10, 12, 6}, kAny},
        {"permission panel", Form::Permission, "permissionPanel", {}, true, {12, 16, 12, 16}, 8},
        {"login row", Form::Permission, "launchAtLoginRow", {}, true, {12, 6, 12, 6}, kAny},
        {"quit row", Form::Permission, "quitRow", {}, true, {12, 8, 12, 8}, kAny},
        {"empty list", Form::Empty, "emptyState", {}, true, {0, 16, 0, 16}, 4},
        {"heading", Form::Codes, "recentCodesHeading", {}, false, {12, 8, 12, 4}, kAny},
        {"the rows", Form::Codes, "codeList", {1}, true, {0, 0, 0, 4}, 0},
        {"code row", Form::Codes, "otpRow", {}, true, {12, 6, 12, 6}, kAny},
        {"code over source line", Form::Codes, "otpRow", {0}, true, {0, 0, 0, 0}, 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const QWidget& root = open(c.form);
        const auto* widget =
            root.objectName() == QLatin1String(c.widget) ? &root : find(root, c.widget);
        ASSERT_NE(widget, nullptr);
        if (!c.layout) {
            EXPECT_EQ(widget->contentsMargins(), c.insets);
            continue;
        }
        const QLayout* layout = widget->layout();
        for (const int index : c.path) {
            ASSERT_NE(layout, nullptr);
            QLayoutItem* item = layout->itemAt(index);
            layout = item != nullptr ? item->layout() : nullptr;
        }
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->contentsMargins(), c.insets);
        if (c.spacing != kAny) {
            EXPECT_EQ(layout->spacing(), c.spacing);
        }
    }
}

TEST_F(MenuTextsAndInsetsTest, The280PixelMenuWrapsTheExplanationWithin256) {
    const QWidget& root = open(Form::Permission);
    EXPECT_EQ(root.width(), 280);
    EXPECT_EQ(root.minimumWidth(), 280);
    EXPECT_EQ(root.maximumWidth(), 280);
    const auto* explanation = find<QLabel>(root, "permissionExplanation");
    ASSERT_NE(explanation, nullptr);
    EXPECT_TRUE(explanation->wordWrap());
    EXPECT_EQ(explanation->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(explanation->width(), 256);
    EXPECT_EQ(explanation->mapTo(&root, QPoint()).x(), 12);
}

} // namespace
} // namespace mirelo::test
