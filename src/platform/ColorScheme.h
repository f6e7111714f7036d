// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

namespace mirelo {

// The desktop's light or dark look, which the program's windows follow.
enum class ColorScheme { Light, Dark };

// Where the user's choice of light or dark is kept: the desktop's settings.
class ColorSchemeSource {
public:
    virtual ~ColorSchemeSource() = default;
    // The scheme now; light where the desktop states no preference. Main thread.
    virtual ColorScheme colorScheme() const = 0;
    // `changed` runs on the main thread with the new scheme each time the desktop's changes;
    // a later call replaces the observer.
    virtual void onChange(std::function<void(ColorScheme)> changed) = 0;
};

} // namespace mirelo
