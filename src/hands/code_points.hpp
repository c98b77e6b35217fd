// Characters named by number in hand-history texts: the hexadecimal numbers
// of escapes and character references (the readers write their UTF-8 with
// `text::append_utf8`). Shared by the readers of the sites that escape
// characters that way.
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

}  // namespace hands
