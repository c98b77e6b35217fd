/*
 * Places a fault in its text by counting newlines, and prints the place only when there is one.
 */
#include <algorithm>
#include <string>

#include "json/json.hpp"

namespace json {

std::string Error::text() const {
    if (line == 0)
        return message;
    return message + " at line " + std::to_string(line) + " column " + std::to_string(column);
}

Error error_at(std::string_view text, std::size_t read, std::string message) {
    // A count past the end is taken as the end.
    read = std::min(read, text.size());
    const std::string_view seen = text.substr(0, read);
    const auto newlines = static_cast<std::size_t>(std::count(seen.begin(), seen.end(), '\n'));
    const std::size_t last_newline = seen.rfind('\n');
    const std::size_t column = last_newline == std::string_view::npos ? read : read - last_newline - 1;
    return Error{std::move(message), 1 + newlines, column};
}

}  // namespace json
