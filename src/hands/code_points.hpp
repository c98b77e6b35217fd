// Characters named by number in hand-history texts: the hexadecimal numbers
// of escapes and character references, and the UTF-8 the readers write for
// them. Shared by the readers of the sites that escape characters that way.
// Pure functions, safe from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hands {

// A hexadecimal number of 32 bits: an optional "+", then one or more
// hexadecimal digits of either case and nothing else; nothing on overflow.
std::optional<std::uint32_t> parse_hex(std::string_view digits);

// Appends the UTF-8 of `c`, which must be a Unicode scalar value (no
// surrogate, at most U+10FFFF).
void append_utf8(std::string& out, char32_t c);

}  // namespace hands
