// SPDX-License-Identifier: MIT
#include "app/StateObserver.h"

namespace mirelo {

StateObserver::StateObserver(AppState& state, QObject* parent)
    : QObject(parent), subscription_(state.observe([this] { scheduleChanged(); })) {}

void StateObserver::scheduleChanged() {
    if (scheduled_) {
        return;
    }
    scheduled_ = true;
    // Queued, and bound to this object, so nothing runs once the view is gone.
    QMetaObject::invokeMethod(
        this,
        [this] {
            scheduled_ = false;
            emit changed();
        },
        Qt::QueuedConnection);
}

} // namespace mirelo
