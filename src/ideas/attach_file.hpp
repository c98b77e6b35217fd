// Attaching a file the user picked on this computer: its size is checked
// before a byte of it is read, then it goes to the board exactly as a file
// the page hands over would (idea_attach), named percent-encoded and typed by
// its extension.
#pragma once

#include <cstddef>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "ideas/board.hpp"
#include "ideas/records.hpp"

namespace ideas {

// A post takes five files at most; one picked past that is refused unread.
inline constexpr std::size_t most_attachments = 5;
inline constexpr std::string_view too_many_files_sentence = "Five files at most.";

// The media type of a file, told by its extension (any case);
// "application/octet-stream" for one this does not know.
std::string_view media_type_of(const std::filesystem::path& path);

// Uploads the file at `path`; the board's record, or one English sentence:
// the board's, "That file is over 10 MB." (nothing read or sent), or that the
// file could not be read.
std::expected<Attachment, std::string> attach_file(const std::filesystem::path& path, const IdeasBoard& board);

}  // namespace ideas
