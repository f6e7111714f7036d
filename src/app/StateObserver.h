// SPDX-License-Identifier: MIT
#pragma once

#include "state/AppState.h"

#include <QObject>

namespace mirelo {

// Turns AppState's "about to change" notices into one changed() signal after the event that
// made the changes, however many properties it wrote: views re-render once, from the new values.
class StateObserver final : public QObject {
    Q_OBJECT
public:
    StateObserver(AppState& state, QObject* parent);

signals:
    void changed();

private:
    void scheduleChanged();

    Subscription subscription_;
    bool scheduled_ = false;
};

} // namespace mirelo
