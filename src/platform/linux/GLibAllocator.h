// SPDX-License-Identifier: MIT
#pragma once

namespace mirelo {

// GLib before 2.76 keeps freed small objects in the caches of its slice allocator and gives
// them back only under later use of the same sizes. GDBus builds one such object per element
// of every message the bus monitor sees, so a single notification with a hundred thousand hints
// leaves some 40 MB there for good. With G_SLICE=always-malloc GLib uses malloc, whose freed
// memory the monitor gives back (malloc_trim). GLib reads the variable in a library constructor,
// before main: when it is not set, this sets it and starts the program again, once, with the
// same arguments. From 2.76 on the slice allocator is malloc itself, and nothing is restarted.
// Call before the program first uses GLib; returns when nothing needs doing or the restart
// failed (the program then runs as it is).
void restartWithSystemAllocatorForGLib(char** argv);

// Whether GLib major.minor still has its own slice allocator.
bool glibHasSliceAllocator(unsigned major, unsigned minor);

} // namespace mirelo
