// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>

namespace mirelo {

// A random (version 4) UUID.
class Uuid {
public:
    // A fresh UUID from the system's random source.
    static Uuid random() {
        std::random_device source; // getrandom(2) on Linux
        Uuid id;
        for (size_t i = 0; i < id.bytes_.size(); i += 4) {
            const auto word = static_cast<uint32_t>(source());
            for (size_t b = 0; b < 4; ++b) {
                id.bytes_[i + b] = static_cast<uint8_t>(word >> (8 * b));
            }
        }
        id.bytes_[6] = static_cast<uint8_t>((id.bytes_[6] & 0x0F) | 0x40); // version 4
        id.bytes_[8] = static_cast<uint8_t>((id.bytes_[8] & 0x3F) | 0x80); // RFC 4122 variant
        return id;
    }

    // The canonical text form, e.g. "1b4e28ba-2fa1-4d3b-a3f5-0b3c9e0d2c7a".
    std::string toString() const {
        static constexpr char kHex[] = "0123456789abcdef";
        std::string text;
        text.reserve(36);
        for (size_t i = 0; i < bytes_.size(); ++i) {
            if (i == 4 || i == 6 || i == 8 || i == 10) {
                text += '-';
            }
            text += kHex[bytes_[i] >> 4];
            text += kHex[bytes_[i] & 0x0F];
        }
        return text;
    }

    bool operator==(const Uuid&) const = default;

private:
    std::array<uint8_t, 16> bytes_{};
};

} // namespace mirelo
