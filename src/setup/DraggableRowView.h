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
class DraggableRowView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 48;
    static constexpr int kIconSize = 32;
    static constexpr int kDragImageSize = 48;

    // `applicationFile` is the file that stands for the program (its desktop entry).
    explicit DraggableRowView(QUrl applicationFile, QWidget* parent = nullptr);

    bool isHovering() const { return hovering_; }

    // What a drag carries: the program's file URL.
    QMimeData* makeDragData() const;
    // The drag image: the program's icon at 48 x 48.
    QPixmap dragImage() const;
    // Where the drag image starts, in row coordinates: 48 x 48, centred on the row's icon.
    QRect dragFrame() const;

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
};

} // namespace mirelo
