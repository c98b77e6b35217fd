// The schema of the hand database as a list of migrations: migration N brings
// a file from `PRAGMA user_version` N - 1 to N. The list only ever grows at
// its end; a shipped migration's SQL never changes. Safe from any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace db {

// The newest schema version: the number of migrations.
inline constexpr std::uint32_t schema_version = 41;

// The SQL batches, migration 1 first; each runs inside one transaction.
const std::vector<std::string>& migrations();

}  // namespace db
