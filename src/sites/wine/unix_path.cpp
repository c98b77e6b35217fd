/*
 * Translates a drive-letter path by starting at the drive's root and adding one piece at a time.
 * Each piece is looked up by `child` in the folder built so far, because Windows names ignore
 * letter case while local ones may not: C:\program files can become drive_c/Program Files.
 */
#include "sites/wine/unix_path.hpp"

#include <string>

#include "sites/folder_reads.hpp"
#include "sites/path_components.hpp"
#include "text/text.hpp"

namespace sites::wine {

namespace {

bool is_ascii_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Expects a lower-case letter; unix_path folds it beforehand.
std::filesystem::path drive_root(const std::filesystem::path& prefix, char letter) {
    if (letter == 'z')
        return "/";
    if (letter == 'c')
        return prefix / "drive_c";
    // The braces build a two-character string such as "d:"; parentheses would mean a repeat count.
    return prefix / "dosdevices" / std::string{letter, ':'};
}

}  // namespace

std::optional<std::filesystem::path> unix_path(const std::filesystem::path& prefix, std::string_view text) {
    // A separator must follow the colon, so a drive-relative "C:file" is refused.
    if (text.size() < 3 || !is_ascii_letter(text[0]) || text[1] != ':' || (text[2] != '\\' && text[2] != '/'))
        return std::nullopt;
    char letter = static_cast<char>(text[0] | 0x20);
    std::filesystem::path built = drive_root(prefix, letter);
    std::string_view rest = text.substr(3);
    while (true) {
        std::size_t end = rest.find_first_of("\\/");
        std::string_view piece = rest.substr(0, end);
        if (piece == "..")
            built = built.parent_path();
        else if (!piece.empty() && piece != ".")
            built = child(built, piece);
        // Must come before the step below: npos + 1 is zero, so nothing would be removed and the
        // loop would not end.
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return built;
}

std::filesystem::path child(const std::filesystem::path& folder, std::string_view piece) {
    auto entries = entries_of(folder);
    // The exact spelling is tried over the whole listing first, so where both "Games" and "games"
    // exist the one asked for wins.
    for (const auto& entry : entries)
        if (name_text(entry) == piece)
            return entry;
    std::string lowered = text::lower(piece);
    for (const auto& entry : entries)
        if (text::lower(name_text(entry)) == lowered)
            return entry;
    // With no match the piece is added as written, so the result may name something that does not
    // exist.
    return folder / piece;
}

}  // namespace sites::wine
