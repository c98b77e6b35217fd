/*
 * Keeps one integer in the meta table under the key 'version': bumping creates it as 1 or adds 1,
 * and reading gives "db:" plus it, or "db:0" when there is no value.
 */
#include "db/hands/store.hpp"

namespace db::hands {

std::expected<void, StoreError> bump_version(sqlite::Connection& connection) {
    TRY(connection.execute(
        "INSERT INTO meta (key, value) VALUES ('version', 1) ON CONFLICT (key) DO UPDATE SET value = value + 1"));
    return {};
}

std::expected<std::string, StoreError> version(sqlite::Connection& connection) {
    auto value = TRY(connection.query_value<std::int64_t>("SELECT value FROM meta WHERE key = 'version'"));
    return "db:" + std::to_string(value.value_or(0));
}

}  // namespace db::hands
