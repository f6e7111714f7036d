// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QUrl>
#include <QWidget>

namespace mirelo {

class DraggableRowView;

// The blue of the arrow that points up at the permission list.
QColor arrowBlue();

// The floating card: an arrow and an instruction over the row that the user drags into the
// accessibility permission list, on a rounded translucent card 2 px inside the panel's edges.
class DragPanelContent final : public QWidget {
    Q_OBJECT
public:
    explicit DragPanelContent(QUrl applicationFile, QWidget* parent = nullptr);

    DraggableRowView* row() const { return row_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DraggableRowView* row_;
};

} // namespace mirelo
