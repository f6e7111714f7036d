// SPDX-License-Identifier: MIT
#include "platform/linux/GLibAllocator.h"

#include <cstdlib>
#include <unistd.h>

namespace mirelo {

void restartWithSystemAllocatorForGLib(char** argv) {
    if (std::getenv("G_SLICE") != nullptr) {
        return; // set by us on the way in, or chosen by the user
    }
    ::setenv("G_SLICE", "always-malloc", 1);
    ::execv("/proc/self/exe", argv);
}

} // namespace mirelo
