// What one import did, file by file: the counts the hand store reported, the
// hands a reader refused, the files that were not read and why, and the
// import's flags; with the progress payload, the import's failure and the
// display names the report uses. Plain values, safe to copy between threads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "db/hands/store_error.hpp"
#include "hands/import/text_read.hpp"
#include "sites/site_id.hpp"

namespace hands::import {

// Why a file or archive entry was not read.
enum class SkipReason : std::uint8_t {
    not_hand_history = 0,
    other_language = 1,
    too_big = 2,
    client_open = 3,
    unreadable = 4,
    damaged = 5,         // an archive, or an entry of one, that does not unpack
    encrypted = 6,       // an archive entry locked with a password
    nested_archive = 7,  // an archive inside an archive, not opened
};

struct SkippedFile {
    std::string file;
    SkipReason why = SkipReason::not_hand_history;
    friend bool operator==(const SkippedFile&, const SkippedFile&) = default;
};

// A hand a site's reader refused: the file, the 1-based line where the
// reader stopped and its reason (the line's own text is not kept).
struct RefusedHand {
    std::string file;
    std::uint32_t line = 0;
    std::string reason;
    friend bool operator==(const RefusedHand&, const RefusedHand&) = default;
};

struct ImportReport {
    std::uint32_t filesRead = 0;
    std::uint32_t imported = 0;
    std::uint32_t duplicates = 0;
    std::uint32_t notYours = 0;
    std::vector<std::string> notYoursPlayedBy;  // in the order first met
    std::vector<std::pair<std::string, std::vector<sites::SiteId>>> notYoursSites;  // in the same order
    std::vector<RefusedHand> refused;
    std::uint32_t summaries = 0;
    std::uint32_t summariesSkipped = 0;
    std::vector<SkippedFile> skipped;
    std::optional<std::int64_t> importId;
    bool cancelled = false;
    bool tooManyFiles = false;
};

// The payload of "import-progress".
struct ImportProgress {
    std::uint32_t filesDone = 0;
    std::uint32_t filesTotal = 0;
    std::uint32_t imported = 0;
    friend bool operator==(const ImportProgress&, const ImportProgress&) = default;
};

// Why an import failed as a whole: the database was not open, or a
// statement of the store failed.
struct NotOpen {};
using ImportError = std::variant<NotOpen, db::hands::StoreError>;

// "the database is not open", or the store error's own text.
std::string error_text(const ImportError& error);

// The path's last component, bytes that are not UTF-8 written as U+FFFD; the
// whole path so written when it has no last component.
std::string display_name(const std::filesystem::path& path);

// The display name of an archive entry: the archive's, " › " and the part
// of the entry name after its last "/".
std::string entry_display_name(std::string_view archive, std::string_view entry_name);

}  // namespace hands::import
