// One whole import: the chosen paths listed, every file read into the hand
// store, progress after each file and each archive entry, a stop heeded at
// once when the user cancels (while folders are walked, between files and
// entries, while an entry unpacks or a text is stored), and one imports row
// for the hands stored, kept in step with them (see ImportRecord). Blocks its
// caller until the import ends; the database's
// write lock is taken per statement and per text, never for the whole run.
#pragma once

#include <atomic>
#include <expected>
#include <functional>
#include <string>
#include <vector>

#include "db/database.hpp"
#include "hands/import/files_to_read.hpp"
#include "hands/import/report.hpp"
#include "settings/accounts.hpp"

namespace hands::import {

struct RunWith {
    db::Database& database;
    const settings::Accounts& accounts;
    const db::time::Zone& zone;
    const std::atomic<bool>& cancel;
    std::function<void(const ImportProgress&)> progress;
    // Sites among Party Poker and GGPoker whose client runs: asked once, when
    // the first file is about to be read.
    std::function<std::vector<sites::SiteId>()> clients_open;
    IsLeftOut left_out;                 // the table simulator's work folder
    std::string_view marker_file;       // the file that marks it
};

// Imports the paths, filling `report`. On failure the report holds what was
// done before it; the imports row exists when hands were stored (the
// report's "importId" set) and counts them.
std::expected<void, ImportError> run(const RunWith& with, const std::vector<std::string>& paths, ImportReport& report);

}  // namespace hands::import
