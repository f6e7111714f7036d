// SPDX-License-Identifier: MIT
// A Wayland window that takes focus, for the clipboard tests: prints "focused" once the
// compositor has made it the active window, then stays until it is ended.
#include <QGuiApplication>
#include <QRasterWindow>

#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "wayland");
    QGuiApplication app(argc, argv);
    QRasterWindow window;
    window.setTitle(QStringLiteral("mirelo-focus"));
    window.resize(320, 200);
    QObject::connect(&window, &QWindow::activeChanged, [&window] {
        if (window.isActive()) {
            std::puts("focused");
            std::fflush(stdout);
        }
    });
    window.show();
    window.requestActivate();
    return QGuiApplication::exec();
}
