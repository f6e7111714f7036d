// SPDX-License-Identifier: MIT
#include "detection/fastpath/PrefixWindow.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace mirelo::detail::fast {
namespace {

using namespace std::string_view_literals;

// Counted in units of the text, so UTF-16 code units or ASCII bytes; a candidate at 10 gets the
// window [0, 10), one at 40 gets [15, 40).
constexpr int32_t kPrefixWindow = 25;

// The prefix-reject pattern searched in the window [windowStart, candidateStart) alone.
template <typename Unit>
class PrefixWindow {
public:
    PrefixWindow(const Text<Unit>& t, int32_t candidateStart)
        : t_(t), start_(candidateStart - std::min(candidateStart, kPrefixWindow)),
          end_(candidateStart) {}

    // Only a surrogate or a unit flagged kRejectLead in the table of the Basic Multilingual Plane
    // goes on to rejectAt, so most units cost one lookup; surrogates are let through because that
    // table cannot flag a pair. The walk returns at the first match.
    bool holdsRejectWord() const {
        for (int32_t pos = start_; pos < end_;) {
            const char16_t u = t_.unit(pos);
            if (((u & 0xF800) == 0xD800 || (t_.flagsTable()[u] & kRejectLead) != 0) &&
                rejectAt(pos)) {
                return true;
            }
            skipChar(t_.units(), pos, end_);
        }
        return false;
    }

private:
    // [^A-Za-z0-9]{0,5}$ from `pos`.
    bool tailAt(int32_t pos) const {
        // A negative position is the -1 of a failed literal, so tailAt(word(...)) fails when the
        // word itself did not match.
        if (pos < 0) {
            return false;
        }
        // Each round asks for `$` before taking one more non-alphanumeric character, so the end
        // may lie after zero to five of them: after "card" with ": " left in the window, ':' and '
        // ' are taken and the third round finds the end.
        for (int taken = 0;; ++taken) {
            if (t_.dollarAt(pos, start_, end_)) {
                return true;
            }
            if (taken == 5 || pos >= end_) {
                return false;
            }
            const UChar32 c = nextChar(t_.units(), pos, end_);
            if ((t_.flagsOf(c) & kAlnumLike) != 0) {
                return false;
            }
        }
    }

    int32_t word(int32_t pos, std::u16string_view w) const { return t_.literalAt(pos, end_, w); }

    // Word boundaries are computed from start_, so nothing before the window is seen; the letters
    // tested next are the folded first letters of the words tried below, so any other character
    // fails without a literal compare.
    bool rejectAt(int32_t pos) const {
        const UChar32 c = charAt(t_.units(), start_, pos, end_);
        // '$' or '#' needs no word boundary, only the tail after it, as in "#: " just before the
        // candidate.
        if (c == u'$' || c == u'#') {
            int32_t next = pos;
            skipChar(t_.units(), next, end_);
            return tailAt(next);
        }
        const UChar32 f = fold(c);
        if (f != u'e' && f != u'a' && f != u'c' && f != u'o' && f != u't' && f != u'i' &&
            f != u'p' && f != u'z') {
            return false;
        }
        if (!t_.wordBoundary(pos, start_, end_)) {
            return false;
        }
        // ending(?:\s+in)?
        if (const int32_t ending = word(pos, u"ending"sv); ending >= 0) {
            const int32_t spaces = t_.spacesFrom(ending, end_);
            // spaces > ending means at least one space, so "ending in" is tried before bare
            // "ending".
            if ((spaces > ending && tailAt(word(spaces, u"in"sv))) || tailAt(ending)) {
                return true;
            }
        }
        // account(?:\s+(?:number|no\.?|#))?
        if (const int32_t account = word(pos, u"account"sv); account >= 0) {
            const int32_t spaces = t_.spacesFrom(account, end_);
            if (spaces > account) {
                if (tailAt(word(spaces, u"number"sv))) {
                    return true;
                }
                if (const int32_t no = word(spaces, u"no"sv); no >= 0) {
                    // "no." is tried before "no", as the optional dot comes first in the pattern.
                    if (no < end_ && t_.unit(no) == u'.' && tailAt(no + 1)) {
                        return true;
                    }
                    if (tailAt(no)) {
                        return true;
                    }
                }
                if (spaces < end_ && t_.unit(spaces) == u'#' && tailAt(spaces + 1)) {
                    return true;
                }
            }
            if (tailAt(account)) {
                return true;
            }
        }
        // These words need nothing after them but the tail.
        return std::any_of(kPlainRejectWords.begin(), kPlainRejectWords.end(),
                           [&](std::u16string_view w) { return tailAt(word(pos, w)); });
    }

    static constexpr std::array<std::u16string_view, 8> kPlainRejectWords = {
        u"card", u"order", u"tracking", u"invoice", u"phone", u"zip", u"appointment", u"amount"};

    const Text<Unit>& t_;
    int32_t start_;
    int32_t end_;
};

} // namespace

template <typename Unit>
bool rejectWordBefore(const Text<Unit>& t, int32_t candidateStart) {
    return PrefixWindow(t, candidateStart).holdsRejectWord();
}

// The two text kinds the fast path reads, ASCII bytes and UTF-16 units.
template bool rejectWordBefore(const Text<char>&, int32_t);
template bool rejectWordBefore(const Text<char16_t>&, int32_t);

} // namespace mirelo::detail::fast
