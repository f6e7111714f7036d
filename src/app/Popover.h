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
// closing it changes nothing else.
class Popover final : public QWidget {
    Q_OBJECT
public:
    Popover(std::shared_ptr<AppState> state, Workspace& workspace);

    // Refreshes the menu (its appear action), then shows it next to `trayIcon` (global
    // coordinates), or at the pointer when the tray gives no geometry.
    void popUp(const std::optional<QRect>& trayIcon);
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

    MireloMenu* menu_;
    std::optional<QRect> trayIcon_;
    QPoint pointer_;
    QElapsedTimer closed_;
    bool closingClickOnIcon_ = false;
};

} // namespace mirelo
