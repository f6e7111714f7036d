// SPDX-License-Identifier: MIT
// A pointer for tests on a wlroots compositor (sway), whose headless seat has none: moves and
// clicks where it is told, through the virtual-pointer protocol, so that a click reaches a Wayland
// surface (a panel) that X11 tools cannot reach.
//
//   wayland-pointer WIDTH HEIGHT     the size of the compositor's layout (XWayland's screen)
//
// then one command a line on standard input, each answered on standard output with "ok" once the
// compositor has taken it (or "error: ..."):
//
//   move X Y     puts the pointer at X,Y of the layout, arriving from the pixel beside
//   click        presses and releases the left button where the pointer is
//   click right  the same with the right button
//
// The pointer stays until standard input ends. A client learns of it from its seat only after it
// appears, so a test gives it time to (for example by waiting for something else first) or
// repeats the click until it has an effect.
#include "wlr-virtual-pointer-unstable-v1-client.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace {

template <auto Destroy>
struct Deleter {
    template <typename T>
    void operator()(T* object) const {
        Destroy(object);
    }
};
using Display = std::unique_ptr<wl_display, Deleter<wl_display_disconnect>>;
using Registry = std::unique_ptr<wl_registry, Deleter<wl_registry_destroy>>;
using Manager = std::unique_ptr<zwlr_virtual_pointer_manager_v1,
                                Deleter<zwlr_virtual_pointer_manager_v1_destroy>>;
using Pointer = std::unique_ptr<zwlr_virtual_pointer_v1, Deleter<zwlr_virtual_pointer_v1_destroy>>;

void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
              uint32_t /*version*/) {
    if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
        static_cast<Manager*>(data)->reset(static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1)));
    }
}
void onGlobalRemove(void* /*data*/, wl_registry* /*registry*/, uint32_t /*name*/) {}
const wl_registry_listener kRegistryListener = {onGlobal, onGlobalRemove};

uint32_t milliseconds() {
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

int fail(const std::string& why) {
    std::cerr << "wayland-pointer: " << why << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        return fail("usage: wayland-pointer WIDTH HEIGHT, commands on standard input");
    }
    const auto width = static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10));
    const auto height = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
    if (width == 0 || height == 0) {
        return fail("the layout's size must be positive");
    }
    const Display display(wl_display_connect(nullptr));
    if (!display) {
        return fail("no Wayland display (WAYLAND_DISPLAY)");
    }
    Manager manager;
    const Registry registry(wl_display_get_registry(display.get()));
    wl_registry_add_listener(registry.get(), &kRegistryListener, &manager);
    wl_display_roundtrip(display.get());
    if (!manager) {
        return fail("the compositor offers no zwlr_virtual_pointer_manager_v1");
    }
    const Pointer pointer(
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager.get(), nullptr));
    wl_display_roundtrip(display.get());

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "move") {
            uint32_t x = 0;
            uint32_t y = 0;
            if (!(words >> x >> y) || x >= width || y >= height) {
                std::cout << "error: move X Y inside the layout" << std::endl;
                continue;
            }
            // It arrives as a pointer does, from the pixel beside: a surface entered at the first
            // step sees a motion after the entry. XWayland 22.1 moves the X pointer, at the first
            // frame after an entry, by the last relative motion it got before the pointer left
            // its surfaces (often far: a jump between surfaces is one motion); a click with no
            // motion in between lands there, and an X11 popup takes it for a click outside.
            for (const uint32_t stepX : {x == 0 ? 1U : x - 1, x}) {
                zwlr_virtual_pointer_v1_motion_absolute(pointer.get(), milliseconds(), stepX, y,
                                                        width, height);
                zwlr_virtual_pointer_v1_frame(pointer.get());
            }
        } else if (command == "click") {
            std::string which;
            words >> which;
            const uint32_t button = which == "right" ? BTN_RIGHT : BTN_LEFT;
            for (const auto state :
                 {WL_POINTER_BUTTON_STATE_PRESSED, WL_POINTER_BUTTON_STATE_RELEASED}) {
                zwlr_virtual_pointer_v1_button(pointer.get(), milliseconds(), button, state);
                zwlr_virtual_pointer_v1_frame(pointer.get());
            }
        } else if (!command.empty()) {
            std::cout << "error: unknown command " << command << std::endl;
            continue;
        }
        if (wl_display_roundtrip(display.get()) < 0) {
            return fail("the compositor closed the connection");
        }
        std::cout << "ok" << std::endl;
    }
    return 0;
}
