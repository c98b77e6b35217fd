// Entity references of iPoker XML: the five named ones ("lt", "gt", "amp",
// "quot", "apos") and decimal or hexadecimal character references, and the
// escaping that writes a value back into an attribute. Pure functions, safe
// from any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hands::partypoker {

// The text with its references replaced; nothing when an "&" does not start
// a reference the reader knows.
std::optional<std::string> unescape(std::string_view text);

// Whether unescape would read the text, without building the result.
bool references_read(std::string_view text);

// The value escaped for an attribute between `quote` characters: "&", "<",
// ">" and the double quote always, the apostrophe when it is the quote.
std::string escape_attribute(std::string_view value, char quote);

}  // namespace hands::partypoker
