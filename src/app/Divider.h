// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

namespace mirelo {

// A thin horizontal rule across the full width of its parent.
class Divider final : public QWidget {
    Q_OBJECT
public:
    explicit Divider(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace mirelo
