// SPDX-License-Identifier: MIT
#include "detection/Normalizers.h"

#include "detection/Fatal.h"

namespace mirelo::detail {

const Normalizers& normalizers() {
    // The lambda runs once under C++ static initialisation; one status is shared by the three
    // fetches, so a failure in any of them reaches the check and aborts.
    static const Normalizers n = [] {
        UErrorCode status = U_ZERO_ERROR;
        Normalizers made;
        made.nfc = icu::Normalizer2::getNFCInstance(status);
        made.nfd = icu::Normalizer2::getNFDInstance(status);
        made.nfkd = icu::Normalizer2::getNFKDInstance(status);
        if (U_FAILURE(status)) {
            fatal("no Unicode normaliser", status);
        }
        return made;
    }();
    return n;
}

} // namespace mirelo::detail
