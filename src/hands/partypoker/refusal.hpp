// The one way the iPoker readers turn a byte offset into a refusal: the line
// number and trimmed line text of the document at that offset, with the
// reader's phrase. Pure function, safe from any thread.
#pragma once

#include <cstddef>
#include <expected>
#include <string_view>

#include "hands/parse_error.hpp"

namespace hands::partypoker {

// The refusal at `offset` of `text` (an offset past the end counts as the
// end): line 1 + the line feeds before it, that line trimmed, the phrase.
ParseError refusal(std::string_view text, std::size_t offset, std::string_view reason);

// The same refusal, ready to be returned in place of a value.
inline std::unexpected<ParseError> refused(std::string_view text, std::size_t offset, std::string_view reason) {
    return std::unexpected(refusal(text, offset, reason));
}

}  // namespace hands::partypoker
