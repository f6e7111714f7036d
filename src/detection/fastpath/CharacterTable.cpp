// SPDX-License-Identifier: MIT
#include "detection/fastpath/CharacterTable.h"

#include "detection/Fatal.h"
#include "detection/Normalizers.h"
#include "detection/OTPWords.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <algorithm>

namespace mirelo::detail::fast {

// Builds both sets first, because classify reads them, then fills bmp_ with the flags of all 65536
// BMP code points, surrogates included.
CharacterTable::CharacterTable() {
    UErrorCode status = U_ZERO_ERROR;
    // Both applyPattern calls share one status; an ICU call does nothing once status holds a
    // failure, so the single check below covers both.
    word_.applyPattern(u"[\\p{Alphabetic}\\p{M}\\p{Nd}\\p{Pc}\\u200c\\u200d]", status);
    alnumLike_.applyPattern(u"[A-Za-z0-9]", status);
    if (U_FAILURE(status)) {
        fatal("cannot build character sets", status);
    }
    // Closing over case adds code points such as ſ and the Kelvin sign. Dropping the
    // multi-character strings the closure can add leaves a set of code points only.
    alnumLike_.closeOver(USET_CASE_INSENSITIVE);
    alnumLike_.removeAllStrings();
    // Freezing has to come after closeOver, since a frozen set can no longer be changed; frozen
    // sets also answer contains faster.
    word_.freeze();
    alnumLike_.freeze();
    for (UChar32 c = 0; c < 0x10000; ++c) {
        bmp_[static_cast<size_t>(c)] = classify(c);
    }
}

// Each test sets its own bit, so one character may carry many flags.
uint16_t CharacterTable::classify(UChar32 c) const {
    uint16_t flags = 0;
    const auto type = static_cast<UCharCategory>(u_charType(c));
    if (word_.contains(c)) {
        flags |= kWord;
    }
    if (u_hasBinaryProperty(c, UCHAR_GRAPHEME_EXTEND) || type == U_FORMAT_CHAR) {
        flags |= kTransparent;
    }
    if (type == U_DECIMAL_DIGIT_NUMBER) {
        flags |= kDigit;
    }
    if (u_hasBinaryProperty(c, UCHAR_WHITE_SPACE)) {
        flags |= kSpace;
    }
    // A character without a canonical decomposition that does not change when case-folded
    // (lower-cased) folds (lower-cases) to itself: most need no closer look.
    const bool decomposes = u_getIntPropertyValue(c, UCHAR_DECOMPOSITION_TYPE) == U_DT_CANONICAL;
    // The cheap property tests run first, so foldExpands is called only where folding can change
    // something. For example, ß changes when case-folded and folds to "ss", two characters, so it
    // gets kFoldExpands.
    if ((decomposes || u_hasBinaryProperty(c, UCHAR_CHANGES_WHEN_CASEFOLDED)) && foldExpands(c)) {
        flags |= kFoldExpands;
    }
    // For example, é decomposes to e plus a combining acute, and the Kelvin sign lower-cases to k;
    // both hold ASCII.
    if (c >= 0x80 && (decomposes || u_hasBinaryProperty(c, UCHAR_CHANGES_WHEN_LOWERCASED)) &&
        lowersToASCII(c)) {
        flags |= kLowersToASCII;
    }
    if (alnumLike_.contains(c)) {
        flags |= kAlnumLike;
    }
    // The keyword lists are scanned once per character, which is affordable because the BMP is
    // classified only once.
    const UChar32 folded = fold(c);
    if (std::any_of(words::keywords.begin(), words::keywords.end(),
                    [&](const words::Keyword& k) { return k.head[0] == folded; })) {
        flags |= kKeywordLead;
    }
    if (std::any_of(words::prefixRejectWords.begin(), words::prefixRejectWords.end(),
                    [&](const words::RejectWord& r) { return r.word[0] == folded; })) {
        flags |= kRejectLead;
    }
    switch (u_getIntPropertyValue(c, UCHAR_GRAPHEME_CLUSTER_BREAK)) {
    case U_GCB_EXTEND:
    case U_GCB_ZWJ:
    case U_GCB_SPACING_MARK:
        flags |= kJoinsBefore;
        break;
    case U_GCB_PREPEND:
        flags |= kPrepend;
        break;
    default:
        break;
    }
    return flags;
}

// Σ lower-cases to σ or ς by context; neither holds ASCII, so the plain mapping will do.
bool CharacterTable::lowersToASCII(UChar32 c) const {
    // Uses the root locale, so no language-specific rule such as the Turkish dotless i applies.
    icu::UnicodeString lower(c);
    lower.toLower(icu::Locale::getRoot());
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString decomposed = normalizers().nfd->normalize(lower, status);
    if (U_FAILURE(status)) {
        // If normalization fails, the character is counted as holding ASCII.
        return true;
    }
    // Scanning UTF-16 units is enough here, because surrogate units are never below 0x80.
    for (int32_t i = 0; i < decomposed.length(); ++i) {
        if (decomposed[i] < 0x80) {
            return true;
        }
    }
    return false;
}

bool CharacterTable::foldExpands(UChar32 c) {
    UChar in[2];
    int32_t length = 1;
    if (c < 0x10000) {
        in[0] = static_cast<UChar>(c);
    } else {
        // Encodes the character by hand as a surrogate pair. For example, 0x1F600 gives 0xD7C0 +
        // 0x7D = 0xD83D and 0xDC00 | 0x200 = 0xDE00.
        in[0] = static_cast<UChar>(0xD7C0 + (c >> 10));
        in[1] = static_cast<UChar>(0xDC00 | (c & 0x3FF));
        length = 2;
    }
    UChar out[8];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t folded = u_strFoldCase(out, 8, in, length, U_FOLD_CASE_DEFAULT, &status);
    // The result is counted in code points, so a supplementary character that folds to one code
    // point does not expand. A result too long for eight units fails with an overflow and counts
    // as expanding.
    return U_FAILURE(status) || u_countChar32(out, folded) != 1;
}

const CharacterTable& characters() {
    // The static is initialized once, even when several threads call this. The table is never
    // deleted, so it outlives other statics at exit.
    static const auto* const table = new CharacterTable;
    return *table;
}

} // namespace mirelo::detail::fast
