// SPDX-License-Identifier: MIT
#include "platform/linux/GLibAllocator.h"

#include <glib.h>

#include <array>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <unistd.h>

namespace mirelo {

bool glibHasSliceAllocator(unsigned major, unsigned minor) {
    return major < 2 || (major == 2 && minor < 76);
}

void restartWithSystemAllocatorForGLib(char** argv) {
    // The library loaded now, not the one built against: a package built on an older release
    // runs on a newer GLib.
    if (!glibHasSliceAllocator(glib_major_version, glib_minor_version)) {
        return;
    }
    if (std::getenv("G_SLICE") != nullptr) {
        return; // set by us on the way in, or chosen by the user
    }
    // The program's own path, not /proc/self/exe: the process is named after the file it runs,
    // and users and their tools look for "mirelo", not "exe".
    std::array<char, PATH_MAX> self{};
    const ssize_t length = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (length <= 0 || static_cast<std::size_t>(length) >= self.size() - 1) {
        return;
    }
    ::setenv("G_SLICE", "always-malloc", 1);
    ::execv(self.data(), argv);
    ::unsetenv("G_SLICE"); // still here: run as we are, and let children start as usual
}

} // namespace mirelo
