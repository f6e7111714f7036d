// SPDX-License-Identifier: MIT
#pragma once

// UTF-16 steps with the meanings of ICU's U16_NEXT, U16_PREV, U16_GET and U16_FWD_1 (a lone
// surrogate is a character of its own), written out because the macros do not build cleanly
// with sign-conversion warnings; and the same steps over ASCII text, where each byte is a
// character and its own UTF-16 unit.

#include <unicode/umachine.h>

#include <cstdint>

namespace mirelo::detail::fast {

inline bool isLead(char16_t c) {
    return (c & 0xFC00) == 0xD800;
}
inline bool isTrail(char16_t c) {
    return (c & 0xFC00) == 0xDC00;
}
inline UChar32 pair(char16_t lead, char16_t trail) {
    return (static_cast<UChar32>(lead) << 10) + static_cast<UChar32>(trail) -
           ((0xD800 << 10) + 0xDC00 - 0x10000);
}
inline UChar32 nextChar(const char16_t* s, int32_t& i, int32_t length) {
    const char16_t c = s[i++];
    if (isLead(c) && i != length && isTrail(s[i])) {
        return pair(c, s[i++]);
    }
    return c;
}
inline UChar32 previousChar(const char16_t* s, int32_t start, int32_t& i) {
    const char16_t c = s[--i];
    if (isTrail(c) && i > start && isLead(s[i - 1])) {
        --i;
        return pair(s[i], c);
    }
    return c;
}
inline UChar32 charAt(const char16_t* s, int32_t start, int32_t i, int32_t length) {
    const char16_t c = s[i];
    if (isLead(c) && i + 1 != length && isTrail(s[i + 1])) {
        return pair(c, s[i + 1]);
    }
    if (isTrail(c) && i > start && isLead(s[i - 1])) {
        return pair(s[i - 1], c);
    }
    return c;
}
inline void skipChar(const char16_t* s, int32_t& i, int32_t length) {
    if (isLead(s[i++]) && i != length && isTrail(s[i])) {
        ++i;
    }
}

inline UChar32 nextChar(const char* s, int32_t& i, int32_t /*length*/) {
    return static_cast<unsigned char>(s[i++]);
}
inline UChar32 previousChar(const char* s, int32_t /*start*/, int32_t& i) {
    return static_cast<unsigned char>(s[--i]);
}
inline UChar32 charAt(const char* s, int32_t /*start*/, int32_t i, int32_t /*length*/) {
    return static_cast<unsigned char>(s[i]);
}
inline void skipChar(const char* /*s*/, int32_t& i, int32_t /*length*/) {
    ++i;
}

} // namespace mirelo::detail::fast
