// SPDX-License-Identifier: MIT
// The tests of the Linux services in a desktop session (scripts/headless-session): windows, the
// clipboard, the session bus.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("mirelo-services-test"));
    return RUN_ALL_TESTS();
}
