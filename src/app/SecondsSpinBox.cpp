// SPDX-License-Identifier: MIT
#include "app/SecondsSpinBox.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace mirelo {
namespace {

// The first run of digits in `text`, the number the user means.
QString digitsOf(const QString& text) {
    static const QRegularExpression kDigits(QStringLiteral("\\d+"));
    return kDigits.match(text).captured();
}

} // namespace

SecondsSpinBox::SecondsSpinBox(QWidget* parent) : QSpinBox(parent) {
    // A value is applied when editing ends (Enter, leaving the box, the arrows), not at every
    // key: typing 120 must not pass through 1 and 12.
    setKeyboardTracking(false);
}

QString SecondsSpinBox::textFromValue(int value) const {
    QString text = QCoreApplication::translate("PreferencesWindow", "%n second(s)", nullptr, value);
    // Without a translation (English, the source language) Qt only fills in the number: the
    // English plural is spelt here.
    if (text == QStringLiteral("%1 second(s)").arg(value)) {
        return value == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(value);
    }
    return text;
}

int SecondsSpinBox::valueFromText(const QString& text) const {
    return digitsOf(text).toInt();
}

QValidator::State SecondsSpinBox::validate(QString& input, int& /*pos*/) const {
    const QString digits = digitsOf(input);
    if (digits.isEmpty()) {
        return QValidator::Intermediate;
    }
    bool ok = false;
    const int value = digits.toInt(&ok);
    if (!ok || value > maximum()) {
        return QValidator::Invalid;
    }
    if (value < minimum()) {
        return QValidator::Intermediate; // "3" on the way to "30"
    }
    return input == digits || input == textFromValue(value) ? QValidator::Acceptable
                                                            : QValidator::Intermediate;
}

} // namespace mirelo
