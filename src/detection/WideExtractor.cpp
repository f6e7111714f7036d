// SPDX-License-Identifier: MIT

// The wider recognizer. It reads the text in its normalized form (WideText.h), finds the words of
// every language it knows (WideLexicon.h), and then:
//  1. vetoes the message as the standard extractor does, with more words: an order, a delivery,
//     a payment... unless a word plainly names a code; a door, Wi-Fi, discount, meeting or
//     booking code unless a word names a code for signing in or verifying;
//  2. collects the candidates: runs of 4 to 10 digits, codes of 4 to 10 capital letters and
//     digits, codes split into equal groups by a blank or a hyphen, and the "G-" form;
//  3. drops those that are part of a larger number (a date, a time, an amount, a phone number),
//     masked (a card ending), next to a currency, or labelled as another kind of number;
//  4. takes the one nearest a keyword, with plain digits and plainly named codes preferred.

#include "detection/OTPExtractor.h"
#include "detection/WideLexicon.h"
#include "detection/WideText.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace mirelo {
namespace {

using detail::wide::Char;
using detail::wide::Kind;
using detail::wide::WordMatch;
namespace flags = detail::wide;

constexpr int32_t kMinCode = 4;
constexpr int32_t kMaxCode = 10;
constexpr int32_t kKeywordDistance = 60;    // characters between a keyword and a code
constexpr int32_t kNamedCodeDistance = 100; // the same, for words that plainly name a code
constexpr int32_t kLetterCodeDistance = 30; // the same, for codes with letters
constexpr int32_t kYearDistance = 12;       // a code that reads as a year needs its keyword close
constexpr int32_t kLabelLookBack = 30;      // characters searched for a label before a number
constexpr int32_t kLongestPhoneNumber = 15; // digits, country code included
constexpr size_t kLongestText = size_t{1} << 20; // longer texts are read up to here

// What makes a candidate less likely the code, in characters of distance from its keyword.
constexpr int32_t kConfirmPenalty = 2; // named less plainly (confirmation, password)
constexpr int32_t kWeakPenalty = 4;    // named only "code"
constexpr int32_t kHintPenalty = 8;    // only a warning or a validity near it
constexpr int32_t kBeforePenalty = 12; // before its keyword, where senders' numbers stand
constexpr int32_t kLettersPenalty = 6; // letters and digits: rarer, more often something else
constexpr int32_t kYearPenalty = 25;   // reads as a year

enum class Shape { Digits, Split, Letters, GoogleStyle };

struct Candidate {
    int32_t start; // in the normalized text, end exclusive
    int32_t end;
    Shape shape;
    std::string code;
    int32_t labelledAt; // where a label would stand: the start of the number it belongs to
};

struct Keyword {
    int32_t start;
    int32_t end;
    Kind kind;
};

// Buffers reused from call to call on each thread; a rare huge text does not keep its own.
struct Scratch {
    std::vector<Char> chars;
    std::vector<WordMatch> words;
    std::vector<Keyword> keywords;
    std::vector<Candidate> candidates;

    void releaseLargeBuffers() {
        constexpr size_t kKept = size_t{64} * 1024;
        if (chars.capacity() > kKept) {
            std::vector<Char>().swap(chars);
        }
        if (words.capacity() > kKept / 8) {
            std::vector<WordMatch>().swap(words);
            std::vector<Keyword>().swap(keywords);
            std::vector<Candidate>().swap(candidates);
        }
    }
};

Scratch& scratch() {
    thread_local Scratch s;
    return s;
}

bool isKeyword(Kind k) {
    return k == Kind::Strong || k == Kind::Warning || k == Kind::Confirm || k == Kind::Expiry ||
           k == Kind::Weak;
}

class Reader {
public:
    Reader(const std::vector<Char>& chars, const std::vector<WordMatch>& words,
           const std::vector<Keyword>& keywords)
        : c_(chars), words_(words), keywords_(keywords), n_(static_cast<int32_t>(chars.size())) {}

    // Every candidate of the text, left to right.
    void collect(std::vector<Candidate>& out) const {
        out.clear();
        for (int32_t i = 0; i < n_;) {
            if (!isCodeChar(i)) {
                ++i;
                continue;
            }
            const int32_t end = tokenEnd(i);
            if (const int32_t next = googleStyle(i, end, out); next > 0) {
                i = next;
                continue;
            }
            i = factsOf(i, end).digits == 0 ? end : sequence(i, end, out);
        }
    }

    // Whether the number at [start, end) is of another kind than a code: labelled, masked, an
    // amount.
    bool otherNumber(const Candidate& cand) const {
        return labelledBefore(cand.labelledAt) || currencyAround(cand.start, cand.end);
    }

    // How good a code the candidate is, smaller is better; nothing when no keyword is near.
    std::optional<int32_t> score(const Candidate& cand) const {
        if (cand.shape == Shape::GoogleStyle) {
            return 0;
        }
        // Only the keywords within reach count; the keywords are in text order and do not
        // overlap, so they are found by a binary search and a bounded walk either way.
        const auto firstAfter =
            std::partition_point(keywords_.begin(), keywords_.end(),
                                 [&](const Keyword& k) { return k.end <= cand.start; });
        if (firstAfter != keywords_.end() && firstAfter->start < cand.end) {
            return std::nullopt; // the "code" is part of a keyword (2FA)
        }
        int32_t best = std::numeric_limits<int32_t>::max();
        int32_t bestDistance = 0;
        const auto consider = [&](const Keyword& k, int32_t distance, int32_t penalty) {
            int32_t reach = k.kind == Kind::Weak ? kKeywordDistance : kNamedCodeDistance;
            if (cand.shape == Shape::Letters) {
                reach = kLetterCodeDistance;
            }
            if (distance > reach) {
                return;
            }
            switch (k.kind) {
            case Kind::Strong:
                break;
            case Kind::Confirm:
                penalty += kConfirmPenalty;
                break;
            case Kind::Weak:
                penalty += kWeakPenalty;
                break;
            default: // a warning or a validity stands after the code, and after other numbers
                penalty += kHintPenalty;
                break;
            }
            if (distance + penalty < best) {
                best = distance + penalty;
                bestDistance = distance;
            }
        };
        for (auto k = firstAfter; k != keywords_.begin();) {
            --k;
            const int32_t distance = cand.start - k->end;
            if (distance > kNamedCodeDistance) {
                break;
            }
            consider(*k, distance, 0);
        }
        for (auto k = firstAfter; k != keywords_.end(); ++k) {
            const int32_t distance = k->start - cand.end;
            if (distance > kNamedCodeDistance) {
                break;
            }
            consider(*k, distance, kBeforePenalty);
        }
        if (best == std::numeric_limits<int32_t>::max()) {
            return std::nullopt;
        }
        if (readsAsYear(cand)) {
            if (bestDistance > kYearDistance) {
                return std::nullopt;
            }
            best += kYearPenalty;
        }
        return cand.shape == Shape::Letters ? best + kLettersPenalty : best;
    }

private:
    const Char& at(int32_t i) const { return c_[static_cast<size_t>(i)]; }
    bool has(int32_t i, uint16_t f) const { return i >= 0 && i < n_ && (at(i).flags & f) != 0; }
    bool is(int32_t i, char32_t folded) const { return i >= 0 && i < n_ && at(i).folded == folded; }

    bool isCodeChar(int32_t i) const { return has(i, flags::kDigit | flags::kASCIILetter); }

    int32_t tokenEnd(int32_t i) const {
        while (i < n_ && isCodeChar(i)) {
            ++i;
        }
        return i;
    }

    // A token stands on its own unless a letter of a script written with spaces touches it.
    bool glued(int32_t i) const {
        return has(i, flags::kLetter) && !has(i, flags::kUnspaced | flags::kASCIILetter);
    }

    struct TokenFacts {
        int32_t digits = 0;
        int32_t letters = 0;
        bool lowerCase = false;
        int32_t transitions = 0; // between letters and digits
        int32_t longestLetterRun = 0;
        bool startsWithLetter = false;
    };
    TokenFacts factsOf(int32_t start, int32_t end) const {
        TokenFacts f;
        int32_t run = 0;
        for (int32_t i = start; i < end; ++i) {
            const bool digit = has(i, flags::kDigit);
            if (digit) {
                ++f.digits;
                run = 0;
            } else {
                ++f.letters;
                f.lowerCase = f.lowerCase || !has(i, flags::kUpper);
                f.longestLetterRun = std::max(f.longestLetterRun, ++run);
            }
            if (i > start && digit != has(i - 1, flags::kDigit)) {
                ++f.transitions;
            }
        }
        f.startsWithLetter = !has(start, flags::kDigit);
        return f;
    }

    std::string codeOf(int32_t start, int32_t end) const {
        std::string code;
        for (int32_t i = start; i < end; ++i) {
            if (isCodeChar(i)) {
                code.push_back(static_cast<char>(at(i).shown));
            }
        }
        return code;
    }

    // G-123456: a code without any keyword. Returns where reading goes on, or 0.
    int32_t googleStyle(int32_t start, int32_t end, std::vector<Candidate>& out) const {
        if (end != start + 1 || at(start).shown != U'G' || !is(end, U'-') || glued(start - 1)) {
            return 0;
        }
        const int32_t digitsStart = end + 1;
        if (!has(digitsStart, flags::kDigit)) {
            return 0;
        }
        const int32_t digitsEnd = tokenEnd(digitsStart);
        const TokenFacts f = factsOf(digitsStart, digitsEnd);
        if (f.letters != 0 || f.digits < kMinCode || f.digits > 8 ||
            !standsAlone(start, digitsEnd)) {
            return 0;
        }
        out.push_back(
            {digitsStart, digitsEnd, Shape::GoogleStyle, codeOf(digitsStart, digitsEnd), start});
        return digitsEnd;
    }

    // Nothing joins [start, end) to a larger number or word: no letter of a spaced script, no
    // date, time or decimal mark with digits beyond, no phone number's plus, no mask.
    bool standsAlone(int32_t start, int32_t end) const {
        if (glued(start - 1) || glued(end)) {
            return false;
        }
        if ((has(start - 1, flags::kNumberMark) && has(start - 2, flags::kDigit)) ||
            (has(end, flags::kNumberMark) && has(end + 1, flags::kDigit))) {
            return false;
        }
        // +44..., *1234, ...1234, •••• 1234, 50%; but *482913* is a chat's bold
        const bool bold = is(start - 1, U'*') && is(end, U'*');
        for (const char32_t mark : {U'+', U'*', U'\u2022', U'\u2026', U'\u00B7'}) {
            if ((is(start - 1, mark) && !bold) ||
                (is(start - 2, mark) && has(start - 1, flags::kSpace))) {
                return false;
            }
        }
        if (is(start - 1, U'.') && is(start - 2, U'.')) {
            return false;
        }
        // RX-40817, DE-4471: a reference with a prefix of capitals
        if (is(start - 1, U'-') && has(start - 2, flags::kUpper)) {
            return false;
        }
        // 50%, and a door code's 2580#
        return !is(end, U'%') && !is(end, U'\uFF05') && !is(end, U'#');
    }

    // Tokens joined by one blank or one hyphen each: 318-402, 12 34 56, KQ7-29X, or a phone
    // number, a card number, a date. Returns where reading goes on.
    int32_t sequence(int32_t start, int32_t end, std::vector<Candidate>& out) const {
        struct Group {
            int32_t start;
            int32_t end;
        };
        const Group first{start, end};
        Group second{};
        size_t count = 1;
        bool equal = true;
        bool codeLike = true; // every group has a digit and no small letter
        bool anyLetters = false;
        int32_t total = 0;
        int32_t phoneEnd = 0; // where a phone number's fifteen digits would end
        char32_t joiner = 0;
        bool mixed = false; // +62 812-3456-7890
        const auto take = [&](Group g) {
            const TokenFacts f = factsOf(g.start, g.end);
            equal = equal && g.end - g.start == first.end - first.start;
            codeLike = codeLike && f.digits > 0 && !f.lowerCase;
            anyLetters = anyLetters || f.letters > 0;
            total += g.end - g.start;
            if (total <= kLongestPhoneNumber || phoneEnd == 0) {
                phoneEnd = g.end;
            }
        };
        take(first);
        int32_t sequenceEnd = end;
        while (has(sequenceEnd, flags::kJoiner) && isCodeChar(sequenceEnd + 1)) {
            const Group g{sequenceEnd + 1, tokenEnd(sequenceEnd + 1)};
            if (factsOf(g.start, g.end).digits == 0) {
                break;
            }
            mixed = mixed || (joiner != 0 && at(sequenceEnd).folded != joiner);
            joiner = at(sequenceEnd).folded;
            if (++count == 2) {
                second = g;
            }
            take(g);
            sequenceEnd = g.end;
        }
        if (is(start - 1, U'+')) {
            // A phone number: at most fifteen digits, and what follows it is read on its own
            // (+7 958 100-22-31 731904).
            return phoneEnd;
        }
        if (mixed || !standsAlone(start, sequenceEnd)) {
            return sequenceEnd;
        }
        if (count == 1) {
            single(first.start, first.end, start, out);
            return sequenceEnd;
        }
        const int32_t size = first.end - first.start;
        if (equal && codeLike && size >= 2 && size <= 4 && total >= 6 && total <= 8 &&
            (!anyLetters || size >= 3)) {
            out.push_back({start, sequenceEnd, Shape::Split, codeOf(start, sequenceEnd), start});
            return sequenceEnd;
        }
        if (count == 2 && joiner == U'-' && codeLike && total >= 6 && total <= 8) {
            out.push_back({start, sequenceEnd, Shape::Split, codeOf(start, sequenceEnd), start});
            return sequenceEnd; // 3306-19: split unevenly, still one code
        }
        if (count == 2) {
            // Two numbers side by side, each read on its own: a sender and its code, or a
            // national phone number ("Call 07700 900461"), whose label stands for both.
            single(first.start, first.end, start, out);
            single(second.start, second.end, at(start).shown == U'0' ? start : second.start, out);
        }
        return sequenceEnd; // more: a phone number, a card number, a date
    }

    void single(int32_t start, int32_t end, int32_t labelledAt, std::vector<Candidate>& out) const {
        const int32_t length = end - start;
        if (length < kMinCode || length > kMaxCode || !standsAlone(start, end)) {
            return;
        }
        const TokenFacts f = factsOf(start, end);
        if (f.letters == 0) {
            // 0901234567: a phone number, as a sender often shows
            if (length < 9 || at(start).shown != U'0') {
                out.push_back({start, end, Shape::Digits, codeOf(start, end), labelledAt});
            }
            return;
        }
        if (f.longestLetterRun >= 4) {
            return; // SAVE20NOW, WELCOME2025: a word with a number
        }
        if (f.digits == 0 || f.lowerCase) {
            return;
        }
        // 100MB, 24H, XX4417: sizes, masks.
        if (f.transitions == 1 && !f.startsWithLetter && f.letters <= 3) {
            return;
        }
        if (at(start).shown == U'X' && at(start + 1).shown == U'X') {
            return;
        }
        out.push_back({start, end, Shape::Letters, codeOf(start, end), labelledAt});
    }

    // The word match that the word ending just before `pos` belongs to, if any.
    const WordMatch* wordBefore(int32_t pos) const {
        const auto after = std::partition_point(words_.begin(), words_.end(),
                                                [&](const WordMatch& w) { return w.start < pos; });
        if (after == words_.begin()) {
            return nullptr;
        }
        const WordMatch& w = *std::prev(after);
        if (has(pos - 1, flags::kUnspaced)) {
            // No spaces: the word must end here or one particle before (番号は, 为).
            return w.end >= pos - 1 && w.end <= pos ? &w : nullptr;
        }
        // Spaced: the word run that ends at pos must begin with the match (inflected stems).
        int32_t wordStart = pos;
        while (wordStart > 0 && has(wordStart - 1, flags::kLetter) &&
               !has(wordStart - 1, flags::kUnspaced)) {
            --wordStart;
        }
        return w.end > wordStart ? &w : nullptr;
    }

    // A capitalised word that only begins with one of the words (Paketfix, Jízdenkomat), or is
    // joined to another word by a hyphen (Чайхана-Доставка), names a shop or a service.
    bool looksLikeAName(const WordMatch& w) const {
        if (w.kind != Kind::Context && w.kind != Kind::Topic && w.kind != Kind::Purpose) {
            return false;
        }
        if (!has(w.start, flags::kUpper) || has(w.start - 1, flags::kLetter)) {
            return false;
        }
        if (is(w.start - 1, U'-') && has(w.start - 2, flags::kLetter)) {
            return true;
        }
        int32_t end = w.end;
        while (has(end, flags::kLetter) && !has(end, flags::kUnspaced)) {
            ++end;
        }
        return end - w.end >= 3;
    }

    // A reference, account, card, phone... word right before the number, with at most a few
    // filler words between ("order number", "card ending in", "Wi-Fi password").
    bool labelledBefore(int32_t start) const {
        for (int32_t back = 1; back <= 2; ++back) {
            if (is(start - back, U'#') || is(start - back, U'\u2116')) {
                return true;
            }
            if (!has(start - back, flags::kSpace)) {
                break;
            }
        }
        int32_t pos = start;
        while (pos > 0 && start - pos < kLabelLookBack) {
            if (has(pos - 1, flags::kDigit | flags::kLineBreak)) {
                return false; // another number between, or the line before
            }
            if (!has(pos - 1, flags::kLetter)) {
                --pos;
                continue;
            }
            const WordMatch* w = wordBefore(pos);
            if (w == nullptr) {
                // A one-letter word is a prefix or an article: ב-4821, à 4821
                if (has(pos - 1, flags::kLetter) && !has(pos - 2, flags::kLetter) &&
                    !has(pos - 1, flags::kUnspaced)) {
                    --pos;
                    continue;
                }
                return false;
            }
            if (looksLikeAName(*w)) {
                return false; // "code for Jízdenkomat is 4617": a name, not a label
            }
            switch (w->kind) {
            case Kind::Filler:
            case Kind::Weak:
                pos = w->start;
                while (pos > 0 && has(pos - 1, flags::kLetter) && !has(pos - 1, flags::kUnspaced)) {
                    --pos; // the rest of an inflected word
                }
                continue;
            case Kind::Strong:
            case Kind::Warning:
            case Kind::Confirm:
            case Kind::Expiry:
            case Kind::Topic:
            case Kind::Currency: // an amount is told by its place (currencyAround)
                return false;
            default:
                return true;
            }
        }
        return false;
    }

    // 1 250 zł, 500 руб, ₹4999, Rs 500, 4999 円.
    bool currencyAround(int32_t start, int32_t end) const {
        for (int32_t i : {start - 1, start - 2, end, end + 1}) {
            if (has(i, flags::kCurrency)) {
                return (i == start - 2 || i == end + 1)
                           ? has((i == start - 2) ? start - 1 : end, flags::kSpace)
                           : true;
            }
        }
        // The words that could touch the number: those starting from two before it.
        auto w = std::partition_point(words_.begin(), words_.end(),
                                      [&](const WordMatch& m) { return m.end < start - 1; });
        for (; w != words_.end() && w->start <= end + 1; ++w) {
            if (w->kind != Kind::Currency) {
                continue;
            }
            const bool rightBefore =
                w->end == start || (w->end == start - 1 && has(start - 1, flags::kSpace));
            const bool rightAfter =
                w->start == end || (w->start == end + 1 && has(end, flags::kSpace));
            if (rightBefore || rightAfter) {
                return true;
            }
        }
        return false;
    }

    bool readsAsYear(const Candidate& cand) const {
        if (cand.shape != Shape::Digits || cand.code.size() != 4) {
            return false;
        }
        return cand.code.starts_with("19") || cand.code.starts_with("20");
    }

    const std::vector<Char>& c_;
    const std::vector<WordMatch>& words_;
    const std::vector<Keyword>& keywords_;
    int32_t n_;
};

bool isLowerASCII(char32_t c) {
    return c >= U'a' && c <= U'z';
}

// Whether the dot at `dot` begins a top-level domain: two to six small letters, then the end of
// the word or a path (ucet.jizdenkovo.cz, shopwell.com/t/4829130).
bool beginsDomainEnding(const std::vector<Char>& chars, size_t dot) {
    if (dot == 0 || (chars[dot - 1].flags & (flags::kLetter | flags::kDigit)) == 0) {
        return false;
    }
    size_t i = dot + 1;
    while (i < chars.size() && isLowerASCII(chars[i].shown)) {
        ++i;
    }
    const size_t letters = i - dot - 1;
    return letters >= 2 && letters <= 6 &&
           (i == chars.size() || (chars[i].flags & (flags::kLetter | flags::kDigit)) == 0);
}

// Words inside a web address (a shop's domain, a tracking link) say nothing about the message.
void dropWordsInWebAddresses(const std::vector<Char>& chars, std::vector<WordMatch>& words) {
    size_t kept = 0;
    size_t w = 0;
    for (size_t start = 0; start < chars.size() && w < words.size();) {
        size_t end = start;
        bool address = false;
        while (end < chars.size() && (chars[end].flags & flags::kSpace) == 0) {
            address = address || (chars[end].folded == U'.' && beginsDomainEnding(chars, end));
            ++end;
        }
        for (; w < words.size() && static_cast<size_t>(words[w].start) < end; ++w) {
            if (!address || static_cast<size_t>(words[w].start) < start) {
                words[kept++] = words[w];
            }
        }
        start = end + 1;
    }
    for (; w < words.size(); ++w) {
        words[kept++] = words[w];
    }
    words.resize(kept);
}

bool validCode(const std::string& code) {
    const auto length = static_cast<int32_t>(code.size());
    return length >= kMinCode && length <= kMaxCode &&
           code.find_first_not_of(code.front()) != std::string::npos;
}

} // namespace

std::optional<std::string> extractOTPWide(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    text = text.substr(0, kLongestText);
    Scratch& s = scratch();
    struct Release {
        Scratch& scratch;
        ~Release() { scratch.releaseLargeBuffers(); }
    } release{s};

    detail::wide::normalize(text, s.chars);
    detail::wide::findWords(s.chars, s.words);
    dropWordsInWebAddresses(s.chars, s.words);

    bool strong = false;
    bool confirm = false;
    bool context = false;
    bool purpose = false;
    bool handover = false;
    s.keywords.clear();
    for (const WordMatch& w : s.words) {
        strong = strong || w.kind == Kind::Strong || w.kind == Kind::Warning;
        confirm = confirm || w.kind == Kind::Confirm || w.kind == Kind::Expiry;
        context = context || w.kind == Kind::Context || w.kind == Kind::Topic;
        purpose = purpose || w.kind == Kind::Purpose;
        handover = handover || w.kind == Kind::Handover;
        if (isKeyword(w.kind)) {
            s.keywords.push_back({w.start, w.end, w.kind});
        }
    }
    if (handover || (purpose && !strong) || (context && !strong && !confirm)) {
        return std::nullopt;
    }

    const Reader reader(s.chars, s.words, s.keywords);
    reader.collect(s.candidates);
    const Candidate* best = nullptr;
    int32_t bestScore = 0;
    for (const Candidate& cand : s.candidates) {
        if (!validCode(cand.code) || reader.otherNumber(cand)) {
            continue;
        }
        const std::optional<int32_t> score = reader.score(cand);
        if (score && (best == nullptr || *score < bestScore)) {
            best = &cand;
            bestScore = *score;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    return best->code;
}

} // namespace mirelo
