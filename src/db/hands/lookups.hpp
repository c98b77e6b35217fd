// Small questions about the stored hands, answered without changing the
// database: one hand parsed again from its text, its text (never a Winamax
// or GGPoker text: those never leave the application), who mucked, the
// recent hands a player showed, the screen names met as hero in the files
// read, the imports, the accounts, and the texts of whole sessions. A hand is
// keyed by its site and id together; a lookup given an id alone answers for
// the same one of the sites that share it every time (PokerStars first,
// then Winamax, Party Poker, GGPoker). Each runs on the caller's connection
// and thread.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "db/hands/store_error.hpp"
#include "db/sqlite.hpp"
#include "hands/hand.hpp"
#include "json/json.hpp"
#include "sites/site_id.hpp"

namespace db::hands {

// One row of the imports list.
struct ImportSummary {
    std::int64_t id = 0;
    std::string importedAt;
    std::vector<std::string> files;
    std::uint32_t hands = 0;  // the hands of the import stored now

    friend bool operator==(const ImportSummary&, const ImportSummary&) = default;
};

// The stored hand parsed again; none when there is no such hand or its text
// no longer parses (logged).
std::expected<std::optional<::hands::Hand>, StoreError> hand(sqlite::Connection& connection, std::int64_t id,
                                                             std::optional<sites::SiteId> site = std::nullopt);

// The stored text of the hand; none when there is none or it is a Winamax
// or GGPoker hand.
std::expected<std::optional<std::string>, StoreError> hand_text(sqlite::Connection& connection, std::int64_t id,
                                                                std::optional<sites::SiteId> site = std::nullopt);

// The players whose cards the hand's text says were mucked.
std::expected<std::vector<std::string>, StoreError> mucked(sqlite::Connection& connection, std::int64_t id,
                                                           std::optional<sites::SiteId> site = std::nullopt);

// Up to `limit` of the newest hands of the site in which the player showed
// cards.
std::expected<std::vector<::hands::Hand>, StoreError> shown_by(sqlite::Connection& connection, sites::SiteId site,
                                                               std::string_view player, std::size_t limit);

// The hero names of the files read (under `folder` when given), the most
// often met first, ties in byte order.
std::expected<std::vector<std::string>, StoreError> heroes(sqlite::Connection& connection,
                                                           const std::optional<std::filesystem::path>& folder);

// The imports, newest first.
std::expected<std::vector<ImportSummary>, StoreError> imports(sqlite::Connection& connection);

// Every hero name of the stored hands and tournament summaries but GGPoker's,
// each once, in byte order.
std::expected<std::vector<std::string>, StoreError> accounts(sqlite::Connection& connection);

// The texts of the sessions' hands (not Winamax's or GGPoker's), oldest
// first, separated by two empty lines, ending in one line feed; empty when
// there are none.
std::expected<std::string, StoreError> sessions_text(sqlite::Connection& connection,
                                                     const std::vector<std::int64_t>& session_ids);

}  // namespace db::hands
