// The project's own reader of iPoker XML: exactly the subset of XML that
// iPoker files use (a prolog of declarations and comments, elements with
// quoted attributes, text with entity references, comments), read in one
// forward pass into an element tree of views over the text. Anything else is
// refused with a short phrase and the line where reading stopped. Pure
// function, safe from any thread.
#pragma once

#include <expected>
#include <string_view>

#include "hands/parse_error.hpp"
#include "hands/partypoker/element.hpp"

namespace hands::partypoker {

// The deepest nesting read; the root element is at depth 1. iPoker files
// nest a handful of levels, and the bound keeps a hostile file from
// exhausting the stack.
inline constexpr unsigned max_xml_depth = 256;

// The root element of the document, or the refusal where reading stopped.
// The tree refers into `text`.
std::expected<Element, ParseError> read_xml(std::string_view text);

}  // namespace hands::partypoker
