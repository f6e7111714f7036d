// SPDX-License-Identifier: MIT
#pragma once

#include "state/AppState.h"

#include <QWidget>

#include <memory>

namespace mirelo {

// The middle of the popover while banners cannot be read: says why the permission is needed and
// offers the way to it.
class PermissionPanel final : public QWidget {
    Q_OBJECT
public:
    explicit PermissionPanel(std::shared_ptr<AppState> state, QWidget* parent = nullptr);

private:
    const std::shared_ptr<AppState> state_;
};

} // namespace mirelo
