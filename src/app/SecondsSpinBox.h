// SPDX-License-Identifier: MIT
#pragma once

#include <QSpinBox>

namespace mirelo {

// A spin box of whole seconds that reads "30 seconds" in the user's language (a plural form, not
// a fixed suffix). Typing a number alone is enough; the words come back when editing ends.
class SecondsSpinBox final : public QSpinBox {
public:
    explicit SecondsSpinBox(QWidget* parent = nullptr);

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString& input, int& pos) const override;
};

} // namespace mirelo
