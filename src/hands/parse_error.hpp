// The refusal of one hand or one tournament summary: where the reader gave up
// and why. A refusal is an ordinary value returned in place of the record;
// the file's other hands are still read. Plain value, safe to share.
#pragma once

#include <cstdint>
#include <string>

namespace hands {

struct ParseError {
    std::string text;        // the line at which the reader gave up
    std::string reason;      // a short lower-case English phrase
    std::uint32_t line = 0;  // 1-based number of that line in the text that was read

    friend bool operator==(const ParseError&, const ParseError&) = default;
};

}  // namespace hands
