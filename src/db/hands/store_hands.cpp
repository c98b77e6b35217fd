// The write path of the hand store: one file's text in, every new hand of
// the user stored with its derived columns, its session, its players index
// and its share of the counters, or the tournament summary the text is.
#include <algorithm>

#include <fmt/format.h>

#include "db/columns/column_values.hpp"
#include "db/hands/readers.hpp"
#include "db/hands/store.hpp"
#include "db/hands/store_summary.hpp"
#include "db/hands/store_sums.hpp"
#include "db/hero/counted.hpp"
#include "db/hero/hand_sums.hpp"
#include "db/sessions/session.hpp"
#include "hands/library/positions.hpp"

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

// Gives the derived values stored. `insert` is the statement of
// insert_hand_sql(), kept for the text's hands: its text is long, and
// finding it in the statement cache for every hand cost about 1 % of storing.
std::expected<std::vector<sqlite::Value>, StoreError> insert_hand(sqlite::Statement& insert, const NewHand& hand,
                                                                  const columns::HandRow& row,
                                                                  std::int64_t session_id, StoreSums& sums) {
    std::vector<sqlite::Value> derived = TRY(column_values(row));
    const std::string_view hero = row.summary.hero ? std::string_view(row.summary.hero->player) : "";
    insert.reset();
    TRY(insert.bind(hand.key, row.id, row.summary.playedAt.local, row.table, row.small_blind, row.big_blind, hero));
    // The raw text and the derived values stay put until the insert has run,
    // so they are not copied for it.
    TRY(insert.bind_text_in_place(8, hand.raw_text));
    const sqlite::Value source_and_import[] = {std::string(hand.import_id ? "imported" : "folder"),
                                               hand.import_id ? sqlite::Value(*hand.import_id) : sqlite::Value(nullptr)};
    TRY(insert.bind_list(9, source_and_import));
    TRY(insert.bind_list(11, derived, sqlite::Statement::Texts::in_place));
    const sqlite::Value session[] = {session_id};
    TRY(insert.bind_list(46, session));
    TRY(insert.run());

    sums.players_index.add(hand.key, row.id, row.played_at_ms, row.dealt_in);
    return derived;
}

// A hand stored by this text, summed into the pre-summed tables once every
// hand of the text has its final session.
struct Added {
    std::int64_t rowid = 0;
    std::int64_t session = 0;  // as placed; later hands may merge it
    std::vector<sqlite::Value> derived;
    std::int64_t small_blind = 0;
    std::int64_t big_blind = 0;
};

// The tables filed by session get the text's hands now, in the sessions
// they ended up in; the others are summed with the rest of the caller's
// hands.
std::expected<void, StoreError> add_to_results(sqlite::Connection& connection, std::string_view key,
                                               const std::vector<Added>& added, const sessions::Placer& placer,
                                               hero::HandSums& later) {
    if (added.empty())
        return {};
    hero::HandSums by_session(hero::Tables::by_session);
    for (const Added& hand : added) {
        const hero::HandFacts facts{key, hand.derived, hand.small_blind, hand.big_blind, std::nullopt,
                                    placer.now_in(hand.session)};
        by_session.add(facts);
        later.add(facts);
    }
    TRY(by_session.write(connection));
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
                                              const time::Zone& zone, std::optional<std::int64_t> import_id) {
    StoreSums sums;
    Stored stored = TRY(store_hands(connection, text, site, names, zone, import_id, sums));
    TRY(sums.write(connection));
    return stored;
}

std::expected<Stored, StoreError> store_hands(sqlite::Connection& connection, std::string_view text,
                                              sites::SiteId site, const std::vector<std::string>& names,
                                              const time::Zone& user_zone, std::optional<std::int64_t> import_id,
                                              StoreSums& sums) {
    const std::string_view key = site_name(site);
    const time::Zone zone = user_zone.pinned();
    std::vector<std::string> own_names = names;
    if (site == sites::SiteId::ggpoker)
        own_names.emplace_back(ggpoker_hero);

    Stored stored;
    if (TRY(store_if_summary(connection, text, site, own_names, stored)))
        return stored;

    hero::Counted& batch = sums.counted[std::string(key)];
    sessions::Placer placer;
    std::vector<Added> added_rows;
    std::optional<sqlite::Statement> insert;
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
        // Worked out once for the row and the counting, which both need them.
        const std::vector<::hands::library::PlayerPosition> positions = ::hands::library::positions(hand);
        columns::HandRow row = columns::HandRow::of(hand, zone, positions);
        const std::int64_t session = TRY(placer.place(connection, key, row));
        if (!insert)
            insert.emplace(TRY(connection.prepare(insert_hand_sql())));
        std::vector<sqlite::Value> derived = TRY(insert_hand(*insert, {key, raw_text, import_id}, row, session, sums));
        added_rows.push_back({connection.last_insert_rowid(), session, std::move(derived),
                              static_cast<std::int64_t>(row.small_blind), static_cast<std::int64_t>(row.big_blind)});
        // The text's hands are summed once, below, in the sessions they end
        // up in; later hands of the text may still move them.
        if (added_rows.size() == 1)
            placer.not_yet_summed_from(added_rows.front().rowid);
        batch.add(hand, row, positions);
        ++stored.added;
    }
    TRY(placer.finish(connection));
    TRY(add_to_results(connection, key, added_rows, placer, sums.results));
    if (stored.added > 0)
        TRY(bump_version(connection));

    if (site == sites::SiteId::partypoker)
        if (auto tournament = readers::party_poker_tournament(text, names))
            TRY(store_summary(connection, *tournament, site, key, stored));
    return stored;
}

}  // namespace db::hands
