// SPDX-License-Identifier: MIT
#pragma once

#include <QUrl>
#include <QWidget>

class QLabel;
class QMimeData;

namespace mirelo {

// The program's icon and name on a rounded row that the user drags into the accessibility
// permission list. Hovering brightens the row and shows an open hand; pressing starts the drag
// at once, carrying the program's file and offering a copy to other programs only.
//
// The drag runs an event loop of its own inside the press handler, with the row and the drag
// on its stack: whoever takes the row away meanwhile must wait for dragEnded() to delete it.
class DraggableRowView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 48;
    static constexpr int kIconSize = 32;
    static constexpr int kDragImageSize = 48;

    // `applicationFile` is the file that stands for the program (its desktop entry).
    explicit DraggableRowView(QUrl applicationFile, QWidget* parent = nullptr);

    bool isHovering() const { return hovering_; }
    // Whether a drag from this row runs now.
    bool isDragging() const { return dragging_; }

    // What a drag carries: the program's file URL.
    QMimeData* makeDragData() const;
    // The drag image: the program's icon at 48 x 48.
    QPixmap dragImage() const;
    // Where the drag image starts, in row coordinates: 48 x 48, centred on the row's icon.
    QRect dragFrame() const;

signals:
    // A drag from this row has ended and its press handler is about to return: the row may be
    // deleted later (deleteLater), not from a slot of this signal.
    void dragEnded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setHovering(bool hovering);

    const QUrl applicationFile_;
    QLabel* icon_;
    bool hovering_ = false;
    bool dragging_ = false;
};

} // namespace mirelo
