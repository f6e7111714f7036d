// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractButton>

namespace mirelo {

// A small on/off switch. It never flips itself: a click only emits clicked(), and whoever owns
// the value sets it with setChecked() afterwards, so the switch always shows the real state.
class ToggleSwitch final : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}
};

} // namespace mirelo
