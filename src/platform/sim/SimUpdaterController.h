// SPDX-License-Identifier: MIT
#pragma once

#include "platform/UpdaterController.h"

namespace mirelo {

// Records that the updater was started, and how often.
class SimUpdaterController final : public UpdaterController {
public:
    void startUpdater() override { ++startCount_; }
    bool started() const { return startCount_ > 0; }
    int startCount() const { return startCount_; }

private:
    int startCount_ = 0;
};

} // namespace mirelo
