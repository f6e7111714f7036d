// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mirelo::banner {

// The most bytes one banner text keeps; longer texts are cut at a character boundary. It bounds
// what a hostile sender can make us hold (a hundred open banners) and re-read on every tick.
inline constexpr std::size_t kMaxTextBytes = std::size_t{64} * 1024;

// `text` with every byte sequence that is not valid UTF-8 (overlong forms, surrogates, code
// points above U+10FFFF, stray or missing continuation bytes) replaced by U+FFFD.
std::string toValidUtf8(std::string_view text);

// The longest prefix of valid UTF-8 `text` that has at most `maxBytes` bytes and does not split
// a character.
std::string_view truncateUtf8(std::string_view text, std::size_t maxBytes);

// The text a notification body shows: tags and comments removed (a line break for <br> and the
// end of a paragraph), character references and the five named entities (plus &nbsp;) decoded,
// anything unparseable kept as it is written. Valid UTF-8 out, at most `maxBytes` bytes, for
// any input.
std::string plainTextFromMarkup(std::string_view markup, std::size_t maxBytes = kMaxTextBytes);

// A plain text field (an application name, a summary): valid UTF-8, at most `maxBytes` bytes.
std::string plainText(std::string_view text, std::size_t maxBytes = kMaxTextBytes);

} // namespace mirelo::banner
