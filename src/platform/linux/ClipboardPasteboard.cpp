/*
 * Collects the formats and bytes of one clipboard item in memory and hands them to QClipboard as
 * one QMimeData, once per pass of the event loop. clearContents and setString change item_ and
 * then call schedulePublish. schedulePublish queues publish on context_ only when no publish is
 * pending yet, so several writes in one event end in a single publication. publish rebuilds the
 * whole item each time. The destructor publishes a pending item at once while the application
 * object exists, because the queued call is dropped together with context_.
 */
#include "platform/linux/ClipboardPasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>

namespace mirelo {
namespace {

constexpr std::string_view kConcealedType = "org.nspasteboard.ConcealedType";
const QString kPasswordManagerHint = QStringLiteral("x-kde-passwordManagerHint");

QString toQString(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

ClipboardPasteboard::ClipboardPasteboard() = default;

ClipboardPasteboard::~ClipboardPasteboard() {
    if (publishPending_ && QGuiApplication::instance() != nullptr) {
        publish();
    }
}

void ClipboardPasteboard::clearContents() {
    item_.clear();
    schedulePublish();
}

void ClipboardPasteboard::setString(std::string_view value, std::string_view type) {
    // A format already in the item has its bytes replaced and keeps its first position; a new
    // format is appended, so formats stay in the order they first arrived.
    const auto set = [this](const QString& format, QByteArray data) {
        auto existing = std::find_if(item_.begin(), item_.end(),
                                     [&](const auto& entry) { return entry.first == format; });
        if (existing != item_.end()) {
            existing->second = std::move(data);
        } else {
            item_.emplace_back(format, std::move(data));
        }
    };
    set(toQString(type), QByteArray(value.data(), static_cast<qsizetype>(value.size())));
    // The hint is added to the same pending item, so it goes out in the same publication as the
    // text.
    if (type == kConcealedType) {
        set(kPasswordManagerHint, QByteArrayLiteral("secret"));
    }
    schedulePublish();
}

void ClipboardPasteboard::schedulePublish() {
    if (publishPending_) {
        return;
    }
    // Set before queueing so that later writes in the same event return above; publish clears it,
    // and a write after that schedules a new publication.
    publishPending_ = true;
    QMetaObject::invokeMethod(
        &context_, [this] { publish(); }, Qt::QueuedConnection);
}

void ClipboardPasteboard::publish() {
    publishPending_ = false;
    // setMimeData takes ownership of this object; publish builds a fresh one on each call.
    auto* data = new QMimeData;
    for (const auto& [format, bytes] : item_) {
        // The plain string type goes through setText and every other type through setData under
        // its own format name.
        if (format == toQString(kPasteboardTypeString)) {
            // As text, so that Qt also offers it under the X11 text targets (UTF8_STRING...).
            data->setText(QString::fromUtf8(bytes));
        } else {
            data->setData(format, bytes);
        }
    }
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

} // namespace mirelo
