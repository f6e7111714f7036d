// SPDX-License-Identifier: MIT
#pragma once

#include "platform/FloatingPanel.h"

#include <QPoint>
#include <QRect>
#include <QUrl>

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace mirelo {

class DragPanelContent;

// The floating panel on an X11 desktop: a frameless, translucent tool window that stays above
// other windows, shows on every workspace and never takes the focus, holding the drag card with
// a soft shadow around it. The panel's frame is the card's: the window reaches past it by the
// shadow's room. A panel destroyed while the user drags the card's row leaves the screen at
// once; its window is deleted once the drag's own event loop has returned.
class FloatingPanelWindow final : public FloatingPanel {
public:
    FloatingPanelWindow(double width, double height, const QUrl& applicationFile);
    ~FloatingPanelWindow() override;
    FloatingPanelWindow(const FloatingPanelWindow&) = delete;
    FloatingPanelWindow& operator=(const FloatingPanelWindow&) = delete;

    Point frameOrigin() const override;
    void setFrameOrigin(Point origin) override;
    void orderFrontRegardless() override;
    void orderOut() override;

    QWidget* window() const { return window_.get(); }
    DragPanelContent* content() const { return content_; }

private:
    std::unique_ptr<QWidget> window_;
    DragPanelContent* content_;
};

// Makes the panels. The program's file URL is asked for each time a panel is made.
class FloatingPanelWindowFactory final : public FloatingPanelFactory {
public:
    explicit FloatingPanelWindowFactory(std::function<std::string()> applicationFileURL);

    std::unique_ptr<FloatingPanel> createPanel(double width, double height) override;

private:
    std::function<std::string()> applicationFileURL_;
};

// Between the bottom-left-origin global coordinates of the panel's origin and Qt's top-left
// position of a window `height` high, given the primary screen's frame in Qt's coordinates.
QPoint topLeftForOrigin(Point origin, double height, const QRect& primaryScreen);
Point originForTopLeft(QPoint topLeft, double height, const QRect& primaryScreen);

} // namespace mirelo
