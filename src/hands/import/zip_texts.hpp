// Reading the texts of a zip archive in place, one entry at a time, each
// decompressed straight into memory through the size limit: no entry is ever
// written to disk (so no entry name can reach outside a folder), at most one
// entry's text is held at a time, and only the archive's central directory
// is kept open by libzip. Safe from any thread; keeps nothing between calls.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "hands/import/text_read.hpp"

namespace hands::import {

// Called with each entry's name and its text read; false stops the reading.
using EachText = std::function<bool(std::string_view entry_name, TextRead read)>;

enum class ZipOpening { read, not_a_zip, unreadable };

struct ZipReading {
    ZipOpening opening = ZipOpening::read;
    bool too_much_text = false;  // the texts passed the archive's limit and the rest was left unread
};

// Whether an entry is left alone without a word: a hidden part anywhere in
// its name (".DS_Store", "._HH.txt"), the Finder's "__MACOSX" folder,
// folders themselves, and anything but a ".txt" file.
bool is_entry_passed_over(std::string_view name);

// Reads the first `most_entries` entries of the archive at `path`, handing
// each text that is not passed over to `each`.
ZipReading read_zip_texts(const std::filesystem::path& path, const EachText& each);

// The same for an archive held in memory.
ZipReading read_zip_texts(std::string_view bytes, const EachText& each);

}  // namespace hands::import
