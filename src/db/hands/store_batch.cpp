#include "db/hands/store_batch.hpp"

namespace db::hands {

std::expected<void, StoreError> StoreBatch::begin_file() {
    if (!open_) {
        open_.emplace(TRY(sqlite::Transaction::begin(connection_)));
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
