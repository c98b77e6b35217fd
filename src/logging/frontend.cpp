/*
 * Carries front-end reports into the log and derives their grouping key from the logged event. The
 * field name is shared by both directions: from_frontend writes the detail under it and
 * frontend_fingerprint looks it up again, so the two must keep agreeing on it.
 */
#include "logging/frontend.hpp"

#include <algorithm>

namespace logging {
namespace {

constexpr std::string_view detail_field = "detail";

bool is_continuation_byte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::string_view first_line(std::string_view text) {
    std::size_t line_feed = text.find('\n');
    if (line_feed == std::string_view::npos)
        return text;
    std::string_view line = text.substr(0, line_feed);
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

}  // namespace

std::optional<FrontendLevel> frontend_level_from_name(std::string_view name) {
    if (name == "error")
        return FrontendLevel::error;
    if (name == "warning")
        return FrontendLevel::warning;
    return std::nullopt;
}

std::string_view cut_at_char_boundary(std::string_view text, std::size_t max_bytes) {
    if (text.size() <= max_bytes)
        return text;
    // The byte just past the limit starts a character unless it continues one.
    std::size_t end = max_bytes;
    // Indexing at end is in range because the text is longer than max_bytes here. For "aé" (bytes
    // 61 C3 A9) and a limit of 2, A9 continues a character, so end drops to 1 and only "a" is
    // kept.
    while (end > 0 && is_continuation_byte(text[end]))
        --end;
    return text.substr(0, end);
}

void from_frontend(FrontendLevel level, std::string_view what, std::string_view detail) {
    Level event_level = level == FrontendLevel::error ? Level::error : Level::warn;
    // Asked first so that a filtered report costs no copy of its detail.
    if (!enabled(event_level, frontend_target))
        return;
    log(event_level, frontend_target, cut_at_char_boundary(what, frontend_what_bytes),
        {text(detail_field, cut_at_char_boundary(detail, frontend_detail_bytes))});
}

std::array<std::string, 3> frontend_fingerprint(std::string_view message, const std::vector<Field>& fields) {
    auto detail = std::ranges::find_if(fields, [](const Field& f) { return f.name == detail_field; });
    // The view points into the fields' own text, so it is copied into the returned strings; a
    // "detail" that is not a text field counts as absent.
    std::string_view line = detail != fields.end() && detail->is_text ? first_line(detail->value) : "";
    return {std::string(frontend_target), std::string(message), std::string(line)};
}

}  // namespace logging
