// SPDX-License-Identifier: MIT
#include "platform/linux/clipboard/QtClipboardSelection.h"

#include "platform/Pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace mirelo {

bool QtClipboardSelection::publish(const ClipboardItem& item) {
    auto* data = new QMimeData;
    for (const auto& [type, bytes] : item.entries()) {
        const auto content = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
        if (type == kPasteboardTypeString) {
            // As text, so that Qt also offers it under the X11 text targets (UTF8_STRING...).
            data->setText(QString::fromUtf8(content));
        } else {
            data->setData(QString::fromStdString(type), content);
        }
    }
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
    return true;
}

} // namespace mirelo
