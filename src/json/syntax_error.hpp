// Turns the faults nlohmann-json's parser reports into the reader's own short
// messages ("expected value", "EOF while parsing an object", ...) and places
// (1-based line and column). Internal to the json module; stateless.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.hpp"

namespace json::detail {

enum class Inside { nothing, array, object };
enum class LastRead { nothing, opening, key, value };

// Where the reader stood when a fault came.
struct ReadState {
    Inside inside = Inside::nothing;  // the innermost open container
    std::size_t members = 0;          // keys or elements read in it so far
    LastRead last = LastRead::nothing;
    std::size_t last_end = 0;         // offset just past the last token read (bracket, key or value)
    bool root_done = false;           // the whole value has been read
};

// A fault as nlohmann-json's parser reports it.
struct ParserFault {
    std::size_t position = 0;      // bytes its lexer had read, the end of the text counting as one more
    int id = 0;                    // its error number (406: a number out of range)
    std::string_view description;  // its own text: only read to learn the context, never shown
};

// The fault in what follows a complete value ending at `value_end`: none when
// only white space follows, else "trailing characters" (or "invalid number"
// for a digit stuck to a leading zero).
std::optional<Error> after_value(std::string_view text, std::size_t value_end);

// The reader's error for a fault the parser reported in `state`.
Error explain(std::string_view text, const ReadState& state, const ParserFault& fault);

}  // namespace json::detail
