// SPDX-License-Identifier: MIT
// The view tests: real widgets on Qt's offscreen platform unless a display is chosen.
#include <QApplication>

#include <gtest/gtest.h>

namespace {

// The offscreen platform says so each time a window asks for what it cannot do (raise, grab the
// keyboard); that is no news to these tests.
void quietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith(QStringLiteral("This plugin does not support"))) {
        return;
    }
    qt_message_output(type, context, text);
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(quietOffscreenNotes);
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
