// Reading the texts of a zip archive in place, one entry at a time, each
// decompressed straight into memory through the size limit: no entry is ever
// written to disk (so no entry name can reach outside a folder), at most one
// entry's text is held at a time, and only the archive's central directory
// is kept open by libzip. An archive is hostile input: every byte its entries
// unpack to counts toward its limit, an archive whose entries claim more
// compressed bytes than it holds (entries that overlap, the way zip bombs
// multiply one stream) is refused as damaged before anything is unpacked, and
// the caller may stop the reading between entries and inside a long one.
// Safe from any thread; keeps nothing between calls.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "hands/import/text_read.hpp"

namespace hands::import {

// Called with each entry's name and its text, or why it was not read; false
// stops the reading.
using EachText = std::function<bool(std::string_view entry_name, TextRead read)>;

// Asked before each entry and while a long one unpacks: true stops the reading.
using StopReading = std::function<bool()>;

enum class ZipOpening {
    read,
    not_a_zip,   // no zip archive at all
    damaged,     // a zip archive whose directory is broken or whose entries overlap
    unreadable,  // the file could not be opened or read, or is no regular file
};

struct ZipReading {
    ZipOpening opening = ZipOpening::read;
    bool too_much_text = false;     // the entries passed the archive's limit and the rest was left unread
    bool too_many_entries = false;  // entries past the first `most_entries` were not looked at
    bool stopped = false;           // the caller stopped the reading
};

// What the import makes of an entry, by its name alone.
enum class EntryKind {
    text,            // a ".txt" file: read
    nested_archive,  // a ".zip" file: named, not opened
    passed_over,     // a folder, a hidden file, the Finder's "__MACOSX" folder, any other file: left without a word
};

// The entry's kind: a hidden part anywhere in its name (".DS_Store",
// "._HH.txt"; "." and ".." are no names of their own and hide nothing) or
// the "__MACOSX" folder pass it over, and so does a name ending in "/" or
// "\" (a folder).
EntryKind entry_kind(std::string_view name);

// Reads the first `most_entries` entries of the archive at `path`, handing
// each text or nested archive to `each`.
ZipReading read_zip_texts(const std::filesystem::path& path, const EachText& each, const StopReading& stop = {});

// The same for an archive held in memory.
ZipReading read_zip_texts(std::string_view bytes, const EachText& each, const StopReading& stop = {});

}  // namespace hands::import
