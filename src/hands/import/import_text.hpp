// Reading one file or archive entry, and each of its texts into the hand
// store: the site is told from the text, texts that cannot be stored are
// skipped with their reason, and what the store reports is added to the
// import's report. Every text is stored in a transaction of its own under
// the database's write lock, so other writers interleave between texts. The
// user's stop is heeded between archive entries, while an entry unpacks and
// while a text is stored (that text is then not stored), so an import ends
// soon after it is stopped. Runs on the caller's thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.hpp"
#include "hands/import/report.hpp"
#include "hands/import/text_read.hpp"
#include "settings/accounts.hpp"
#include "sites/site_id.hpp"

namespace hands::import {

// The import's row in "imports": made in the transaction that stores the
// import's first hand, its hand count raised in every transaction that
// stores more. So the row always says what is stored, even after the
// application was killed part way, and an import that stored nothing
// leaves no row.
struct ImportRecord {
    std::string files_json;  // the files the import was to read
    std::string began;       // when it began, UTC "YYYY-MM-DD HH:MM:SS"
    std::optional<std::int64_t> id;
};

// What every text of one import is stored with.
struct StoreWith {
    db::Database& database;
    const settings::Accounts& accounts;
    const db::time::Zone& zone;
    std::vector<sites::SiteId> clients_open;  // sites whose client keeps its hands until play is over
    ImportRecord& record;
    const std::atomic<bool>* cancel = nullptr;  // the user's stop; none: never stopped
    std::function<void()> entry_done;          // after each entry of an archive
};

// The site whose hand history or tournament summary the text is, or none.
std::optional<sites::SiteId> site_of(std::string_view text);

// Handles one text read under `name`: skips it with its reason, or stores it
// and merges the store's counts. Fails only when the database is not open or
// the store fails.
std::expected<void, ImportError> import_text(const StoreWith& with, std::string_view name, TextRead read,
                                             ImportReport& report);

// Reads one listed path, a zip archive or a text file, into the store.
std::expected<void, ImportError> import_file(const StoreWith& with, const std::filesystem::path& path,
                                             ImportReport& report);

// The archive branch of import_file: entries read one by one, in memory,
// never written anywhere.
std::expected<void, ImportError> import_zip(const StoreWith& with, const std::filesystem::path& path,
                                            ImportReport& report);

}  // namespace hands::import
