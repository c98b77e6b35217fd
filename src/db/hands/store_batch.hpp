// Several files stored in one transaction. A commit writes every page the
// transaction touched to the write-ahead log, and a file of a few dozen
// hands touches the same players', counters' and pre-summed rows' pages as
// the file before it: a commit per file wrote about 250 pages for 50 hands
// and was the largest single cost of storing. Each file goes in a savepoint
// of its own, so a file that fails is undone alone and the files before it
// are kept; the transaction commits once it has been open for
// `longest_transaction`. A crash (or a kill) loses at most the files of the
// open transaction, whose records in `files_read` go with them, so the next
// pass reads them again whole: never a file half stored, never a file
// recorded without its hands. What the files add to the counters and
// pre-summed tables is summed in memory over the transaction (StoreSums)
// and written just before it commits; a file that fails takes its sums
// away with it.
#pragma once

#include <chrono>
#include <expected>
#include <optional>

#include "db/hands/store_error.hpp"
#include "db/hands/store_sums.hpp"
#include "db/sqlite.hpp"
#include "support/try.hpp"

namespace db::hands {

// How long the files of one transaction may take to store before it commits.
inline constexpr std::chrono::milliseconds longest_transaction{250};

class StoreBatch {
public:
    explicit StoreBatch(sqlite::Connection& connection) : connection_(connection) {}
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;

    // Runs `store` (one file's work) in a savepoint of the open transaction,
    // which it begins when none is open; `store` gets the sums to add the
    // file's share of the counters to. When `store` fails, its work is
    // undone, the files stored before it are committed and its error given.
    template <typename Store>
    auto store(Store&& work) -> decltype(work(std::declval<StoreSums&>())) {
        TRY(begin_file());
        auto done = work(file_sums_);
        if (!done) {
            undo_file();
            if (auto committed = commit(); !committed)
                return std::unexpected(std::move(committed.error()));
            return done;
        }
        TRY(end_file());
        return done;
    }

    // Commits when the transaction has been open for `longest_transaction`.
    std::expected<void, StoreError> commit_when_due();

    // Commits the open transaction, if any.
    std::expected<void, StoreError> commit();

private:
    std::expected<void, StoreError> begin_file();
    std::expected<void, StoreError> end_file();
    void undo_file();

    sqlite::Connection& connection_;
    std::optional<sqlite::Transaction> open_;
    StoreSums file_sums_;     // the file being stored
    StoreSums pending_sums_;  // the files stored in the open transaction
    std::chrono::steady_clock::time_point began_;
};

}  // namespace db::hands
