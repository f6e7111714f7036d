// SPDX-License-Identifier: MIT
#pragma once

namespace mirelo {

// The program's self-update machinery: made and started at launch, then kept alive.
class UpdaterController {
public:
    virtual ~UpdaterController() = default;
    virtual void startUpdater() = 0;
};

} // namespace mirelo
