// Decoding of the "\u" escapes Winamax writes into tournament names
// ("Sp\u00e9cial"). Pure function, safe from any thread.
#pragma once

#include <string>
#include <string_view>

namespace hands::winamax::summary {

// The text with every "\u" followed by four characters that read as a
// hexadecimal number (a leading "+" counts among the four) naming a
// character that is no surrogate replaced by that character in UTF-8; every
// other "\u" is kept as written.
std::string decode_unicode_escapes(std::string_view text);

}  // namespace hands::winamax::summary
