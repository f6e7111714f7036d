// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Workspace.h"
#include "state/AppState.h"

#include <QElapsedTimer>
#include <QWidget>

#include <memory>
#include <optional>

namespace mirelo {

class MireloMenu;

// The window the tray icon opens: a frameless popup holding the menu, exactly as large as the
// menu, next to the tray icon. It closes when the user clicks elsewhere or presses Escape;
// closing it changes nothing else. Where there is no tray, the same menu opens as a small
// ordinary window titled "Mirelo", which stays until it is closed.
class Popover final : public QWidget {
    Q_OBJECT
public:
    Popover(std::shared_ptr<AppState> state, Workspace& workspace);

    // Refreshes the menu (its appear action), then shows it next to `trayIcon` (global
    // coordinates); where the tray gives no geometry, next to `click`, where the tray host said
    // the icon was clicked; knowing neither, in the corner at the panel's end
    // (popoverPosition()). Never at the pointer: under XWayland the X11 pointer is wherever it
    // last left an X11 window, not where the user clicked a Wayland panel.
    void popUp(const std::optional<QRect>& trayIcon, const std::optional<QPoint>& click);
    // Refreshes the menu and shows it as an ordinary window, centred on the screen that holds
    // the pointer; when it is open already, brings it to the front where it is.
    void showAsWindow();
    // True while it is shown, or was last shown, as an ordinary window.
    bool isWindow() const { return !windowFlags().testFlag(Qt::Popup); }
    // True for a moment after a click on the tray icon closed the popover: that same click,
    // passed on to the icon, must not open it again.
    bool justClosedByIconClick() const;

    MireloMenu* menu() const { return menu_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void fitToContent();
    void place();
    void setWindowKind(Qt::WindowFlags flags);

    MireloMenu* menu_;
    std::optional<QRect> trayIcon_;
    std::optional<QPoint> click_;
    QElapsedTimer closed_;
    bool closingClickOnIcon_ = false;
};

} // namespace mirelo
