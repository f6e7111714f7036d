// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace mirelo {

// Gives each of a window's labels an Alt mnemonic of its own without its translators having to
// pick one: the first letter of a word (else any letter) that no label before it took, marked
// with '&'. An '&' already in a text is shown as itself. Labels that find no free letter get
// none. Pure: returns the texts to set, in the order given.
QStringList withMnemonics(const QStringList& texts);

} // namespace mirelo
