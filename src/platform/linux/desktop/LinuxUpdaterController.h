// SPDX-License-Identifier: MIT
#pragma once

#include "platform/UpdaterController.h"

namespace mirelo {

// On Linux the distribution's packages bring updates, so the program has no updater of its own:
// starting it does nothing.
class LinuxUpdaterController final : public UpdaterController {
public:
    void startUpdater() override {}
};

} // namespace mirelo
