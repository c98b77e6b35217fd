// The write path of the hand store: one file's text in, every new hand of
// the user stored with its derived columns, its session, its players index
// and its share of the counters, or the tournament summary the text is.
#include <algorithm>

#include <fmt/format.h>

#include "db/columns/column_values.hpp"
#include "db/hands/readers.hpp"
#include "db/hands/store.hpp"
#include "db/hands/store_summary.hpp"
#include "db/hero/counted.hpp"
#include "db/hero/results.hpp"
#include "db/sessions/session.hpp"

namespace db::hands {

namespace {

// GGPoker's files call the user "Hero".
constexpr std::string_view ggpoker_hero = "Hero";

const std::string& insert_hand_sql() {
    static const std::string sql = [] {
        std::vector<std::string> placeholders;
        for (int i = 11; i <= 45; ++i)
            placeholders.push_back(fmt::format("?{}", i));
        return fmt::format(
            "INSERT INTO hands (site, id, played_at, table_name, small_blind, big_blind, hero, raw_text, source, "
            "import_id, {}, session_id) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, {}, ?46)",
            fmt::join(columns::derived_columns, ", "), fmt::join(placeholders, ", "));
    }();
    return sql;
}

std::expected<bool, StoreError> is_stored(sqlite::Connection& connection, std::string_view key, std::uint64_t id) {
    sqlite::Statement row = TRY(connection.prepare("SELECT 1 FROM hands WHERE site = ?1 AND id = ?2"));
    TRY(row.bind(key, id));
    return TRY(row.step());
}

struct NewHand {
    std::string_view key;
    const std::string& raw_text;
    std::optional<std::int64_t> import_id;
};

std::expected<void, StoreError> insert_hand(sqlite::Connection& connection, const NewHand& hand,
                                            const columns::HandRow& row, std::int64_t session_id) {
    std::vector<sqlite::Value> derived = TRY(column_values(row));
    const std::string_view hero = row.summary.hero ? std::string_view(row.summary.hero->player) : "";
    sqlite::Statement insert = TRY(connection.prepare(insert_hand_sql()));
    TRY(insert.bind(hand.key, row.id, row.summary.playedAt.local, row.table, row.small_blind, row.big_blind, hero,
                    hand.raw_text, hand.import_id ? "imported" : "folder", hand.import_id));
    TRY(insert.bind_list(11, derived));
    const sqlite::Value session[] = {session_id};
    TRY(insert.bind_list(46, session));
    TRY(insert.run());

    for (const std::string& player : row.dealt_in) {
        sqlite::Statement index = TRY(connection.prepare(
            "INSERT OR IGNORE INTO hand_players (player, dealt_at_ms, site, hand_id) VALUES (?1, ?2, ?3, ?4)"));
        TRY(index.bind(player, row.played_at_ms, hand.key, row.id));
        TRY(index.run());
    }
    return {};
}

// The summary the text is, stored; true when the text was one (or is no
// text of the site at all) and nothing else is to be read.
std::expected<bool, StoreError> store_if_summary(sqlite::Connection& connection, std::string_view text,
                                                 sites::SiteId site, const std::vector<std::string>& names,
                                                 Stored& stored) {
    readers::SummaryReading reading = readers::read_summary(site, text, names);
    switch (reading.kind) {
    case readers::SummaryKind::none: return false;
    case readers::SummaryKind::neither_summary_nor_hands: return true;
    case readers::SummaryKind::other_language: ++stored.summaries_skipped; return true;
    case readers::SummaryKind::summary:
        TRY(store_summary(connection, *reading.outcome, reading.site, site_name(reading.site), stored));
        return true;
    }
    return true;
}

}  // namespace

std::expected<std::vector<sqlite::Value>, StoreError> column_values(const columns::HandRow& row) {
    auto values = columns::derived_values(row);
    if (!values)
        return std::unexpected(StoreError(json::Error{values.error()}));
    return std::move(*values);
}

std::expected<Stored, StoreError> store_hands(sqlite::Connection& connection, std::string_view text,
                                              sites::SiteId site, const std::vector<std::string>& names,
                                              const time::Zone& user_zone, std::optional<std::int64_t> import_id) {
    const std::string_view key = site_name(site);
    const time::Zone zone = user_zone.pinned();
    std::vector<std::string> own_names = names;
    if (site == sites::SiteId::ggpoker)
        own_names.emplace_back(ggpoker_hero);

    Stored stored;
    if (TRY(store_if_summary(connection, text, site, own_names, stored)))
        return stored;

    hero::Counted batch;
    sessions::Placer placer;
    std::vector<std::int64_t> added_rows;
    for (auto& [raw_text, result] : readers::parse_file_with_text(site, text)) {
        if (!result) {
            readers::log_parse_error(site, logging::Level::warn, readers::parser_refused_a_hand, result.error());
            readers::report_refusal(site, result.error());
            stored.refused.push_back(std::move(result.error()));
            continue;
        }
        const ::hands::Hand& hand = *result;
        if (!hand.hero) {
            ++stored.not_own;
            continue;
        }
        const std::string& name = hand.hero->player;
        if (site != sites::SiteId::ggpoker || name != ggpoker_hero)
            stored.heroes.insert(name);
        if (std::ranges::find(own_names, name) == own_names.end()) {
            ++stored.not_own;
            stored.not_own_names.insert(name);
            continue;
        }
        if (TRY(is_stored(connection, key, hand.id))) {
            ++stored.duplicates;
            continue;
        }
        columns::HandRow row = columns::HandRow::of(hand, zone);
        const std::int64_t session = TRY(placer.place(connection, key, row));
        TRY(insert_hand(connection, {key, raw_text, import_id}, row, session));
        added_rows.push_back(connection.last_insert_rowid());
        // The text's hands are summed once, below, in the sessions they end
        // up in; later hands of the text may still move them.
        if (added_rows.size() == 1)
            placer.not_yet_summed_from(added_rows.front());
        batch.add(hand, row);
        ++stored.added;
    }
    TRY(placer.finish(connection));
    TRY(batch.write(connection, key, 1));
    if (!added_rows.empty()) {
        const sqlite::Value rows[] = {fmt::format("[{}]", fmt::join(added_rows, ","))};
        TRY(hero::add_results(connection, "rowid IN (SELECT value FROM json_each(?1))", rows, 1));
    }
    if (stored.added > 0)
        TRY(bump_version(connection));

    if (site == sites::SiteId::partypoker)
        if (auto tournament = readers::party_poker_tournament(text, names))
            TRY(store_summary(connection, *tournament, site, key, stored));
    return stored;
}

}  // namespace db::hands
