// SPDX-License-Identifier: MIT
#pragma once

#include <unicode/normalizer2.h>

namespace mirelo::detail {

// ICU's normalisers, fetched together, once, for every thread of the extractor.
//
// ICU makes these inside its own once-only initialisation, and NFC and NFD share one object
// graph. Fetching all of them behind one function-local static makes the hand-over from the
// thread that built them to every other reader a plain C++ one, which ThreadSanitizer can see
// (ICU as shipped is not built with it, so its own guard looks like no guard at all).
struct Normalizers {
    const icu::Normalizer2* nfc = nullptr;
    const icu::Normalizer2* nfd = nullptr;
    const icu::Normalizer2* nfkd = nullptr;
};

const Normalizers& normalizers();

} // namespace mirelo::detail
