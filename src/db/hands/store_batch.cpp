#include "db/hands/store_batch.hpp"

namespace db::hands {

std::expected<void, StoreError> StoreBatch::begin_file() {
    if (!open_) {
        // Every file is stored in a savepoint that changes a few hundred
        // pages, whose journal SQLite moves to a temporary file past eight
        // pages: three writes a hand, thrown away at the release. A write
        // transaction begun while temporary storage is in memory keeps its
        // savepoint journals in memory, and only this one is begun so: the
        // setting is put back at once, before anything is written.
        TRY(connection_.batch("PRAGMA temp_store = MEMORY"));
        auto begun = sqlite::Transaction::begin(connection_, "BEGIN IMMEDIATE");
        auto put_back = connection_.batch("PRAGMA temp_store = DEFAULT");
        open_.emplace(TRY(std::move(begun)));
        TRY(std::move(put_back));
        began_ = std::chrono::steady_clock::now();
    }
    TRY(connection_.batch("SAVEPOINT stored_file"));
    file_sums_ = StoreSums();
    return {};
}

std::expected<void, StoreError> StoreBatch::end_file() {
    TRY(connection_.batch("RELEASE stored_file"));
    pending_sums_.add(std::move(file_sums_));
    return {};
}

// SQLite may have rolled the whole transaction back already (a full disk,
// an I/O error); then there is nothing left to undo.
void StoreBatch::undo_file() {
    file_sums_ = StoreSums();
    if (connection_.autocommit())
        return;
    (void)connection_.batch("ROLLBACK TO stored_file");
    (void)connection_.batch("RELEASE stored_file");
}

std::expected<void, StoreError> StoreBatch::commit_when_due() {
    if (open_ && std::chrono::steady_clock::now() - began_ >= longest_transaction)
        TRY(commit());
    return {};
}

std::expected<void, StoreError> StoreBatch::commit() {
    if (!open_)
        return {};
    sqlite::Transaction transaction = std::move(*open_);
    open_.reset();
    TRY(pending_sums_.write(connection_));
    TRY(transaction.commit());
    return {};
}

}  // namespace db::hands
