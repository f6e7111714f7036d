// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractButton>

namespace mirelo {

// A button drawn as a line of text: no bezel, no background; it dims while pressed.
class PlainButton final : public QAbstractButton {
    Q_OBJECT
public:
    explicit PlainButton(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace mirelo
