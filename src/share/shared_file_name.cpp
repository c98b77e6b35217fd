/*
 * Makes the name of a shared file from text that the caller proposes. `proposed_name` takes the
 * text from a header and does no cleaning; `shared_file_name` replaces characters, trims the ends
 * and adds an extension where the kind needs one.
 */
#include "share/shared_file_name.hpp"

#include <algorithm>

#include "text/text.hpp"

namespace share {

namespace {

constexpr std::size_t kept_characters = 120;
constexpr std::string_view fallback_name = "hand.txt";
constexpr std::string_view fallback_stem = "hand";

bool is_kept(char32_t c) { return c == '-' || c == '.' || c == '_' || text::is_alphanumeric(c); }

// The extension a name of that kind gets when it has none it may keep.
std::string_view added_extension(FileKind kind) {
    switch (kind) {
        case FileKind::picture: return "png";
        case FileKind::video: return "mp4";
        case FileKind::any: break;
    }
    return "txt";
}

bool has_known_extension(std::string_view name, FileKind kind) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return false;
    // Lower case serves the comparison alone: `A.PNG` counts as a picture and keeps its spelling.
    const std::string extension = text::lower(name.substr(dot + 1));
    if (kind != FileKind::any)
        return extension == added_extension(kind);
    return extension == "txt" || extension == "csv" || extension == "png" || extension == "mp4";
}

bool is_visible_ascii_or_tab(std::string_view text) {
    // Bytes above 126 fail whether `char` is signed or not, as they come out negative or too
    // large.
    return std::ranges::all_of(text, [](char c) { return c == '\t' || (c >= 32 && c <= 126); });
}

}  // namespace

// Example: `../a b.txt` is cleaned to `..-a-b.txt` and trimmed to `a-b.txt`; as a picture it
// becomes `a-b.txt.png`.
std::string shared_file_name(std::string_view proposed, FileKind kind) {
    std::string cleaned;
    std::size_t pos = 0;
    // The limit counts characters, not bytes, and comes before the extension, so a result can
    // reach 124 characters.
    for (std::size_t taken = 0; taken < kept_characters && pos < proposed.size(); ++taken) {
        // Bytes that are not UTF-8 count as one replaced character each.
        const std::size_t before = pos;
        std::optional<char32_t> c = text::next_scalar(proposed, pos);
        if (!c) {
            // Counted from the start of the bad bytes, so the loop moves on by exactly one.
            pos = before + 1;
            cleaned += '-';
            continue;
        }
        if (is_kept(*c))
            text::append_utf8(cleaned, *c);
        else
            cleaned += '-';
    }
    // Trimming also takes a leading dot, so `.txt` becomes `txt` and then `txt.txt`.
    const std::size_t first = cleaned.find_first_not_of(".-");
    if (first == std::string::npos)
        return std::string(fallback_stem) + "." + std::string(added_extension(kind));
    const std::size_t last = cleaned.find_last_not_of(".-");
    cleaned = cleaned.substr(first, last - first + 1);
    if (!has_known_extension(cleaned, kind))
        cleaned += "." + std::string(added_extension(kind));
    return cleaned;
}

std::optional<std::string> percent_decoded(std::string_view encoded) {
    auto bytes = text::percent_decoded(encoded);
    if (!bytes || !text::is_valid_utf8(*bytes))
        return std::nullopt;
    return bytes;
}

std::string proposed_name(std::optional<std::string_view> header) {
    if (!header || !is_visible_ascii_or_tab(*header))
        return std::string(fallback_name);
    // A header that does not decode to UTF-8 is used as it stands, percent signs included.
    if (auto decoded = percent_decoded(*header))
        return std::move(*decoded);
    return std::string(*header);
}

}  // namespace share
