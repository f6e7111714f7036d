// SPDX-License-Identifier: MIT
#pragma once

#include "state/OTPEntry.h"

#include <QAbstractButton>

#include <functional>

class QLabel;

namespace mirelo {

// One recent code: the code, where it came from and how long ago, and a copy glyph. The whole
// row is one button; a click anywhere in it runs onCopy. The row never changes its entry.
class OTPRow final : public QAbstractButton {
    Q_OBJECT
public:
    OTPRow(OTPEntry entry, std::function<void()> onCopy, QWidget* parent = nullptr);

    const OTPEntry& entry() const { return entry_; }
    // Shows the entry's age at `now`.
    void render(TimePoint now);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // "12s ago", in the user's language.
    static QString ageText(const OTPEntry::Age& age);
    void updateGlyph();

    const OTPEntry entry_;
    QLabel* source_ = nullptr;
    QLabel* glyph_ = nullptr;
};

} // namespace mirelo
