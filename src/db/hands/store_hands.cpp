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

// The values of one hand's row in the hands table, in the order of its
// insert: the key and number, time, table, blinds, hero, raw text, source and
// import, the derived columns and the session.
constexpr int values_a_hand = 46;

// Hands inserted together, in one statement: its index cursors stay where
// the last row went, so the next row, which nearly always lands beside it
// (in time, hand number and session), is placed without a walk down from
// each index's root. With one statement a hand, the walks down the hands
// table's dozen indexes were a good part of storing's work.
constexpr std::size_t hands_a_statement = 32;

// The insert of `count` hands, ?1 .. ?46 the first hand's values.
const std::string& insert_hands_sql(std::size_t count) {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out(hands_a_statement + 1);
        for (std::size_t hands = 1; hands <= hands_a_statement; ++hands) {
            std::vector<std::string> rows;
            for (std::size_t hand = 0; hand < hands; ++hand) {
                std::vector<std::string> placeholders;
                for (int i = 1; i <= values_a_hand; ++i)
                    placeholders.push_back(fmt::format("?{}", static_cast<int>(hand) * values_a_hand + i));
                rows.push_back(fmt::format("({})", fmt::join(placeholders, ", ")));
            }
            out[hands] = fmt::format(
                "INSERT INTO hands (site, id, played_at, table_name, small_blind, big_blind, hero, raw_text, source, "
                "import_id, {}, session_id) VALUES {}",
                fmt::join(columns::derived_columns, ", "), fmt::join(rows, ", "));
        }
        return out;
    }();
    return texts[count];
}

std::expected<bool, StoreError> is_stored(sqlite::Connection& connection, std::string_view key, std::uint64_t id) {
    sqlite::Statement row = TRY(connection.prepare("SELECT 1 FROM hands WHERE site = ?1 AND id = ?2"));
    TRY(row.bind(key, id));
    return TRY(row.step());
}

// A hand stored by this text, summed into the pre-summed tables once every
// hand of the text has its final session.
struct Added {
    std::int64_t session = 0;  // as placed; later hands may merge it
    std::vector<sqlite::Value> derived;
    std::int64_t small_blind = 0;
    std::int64_t big_blind = 0;
};

// A hand placed in its session but not yet in the hands table.
struct Waiting {
    columns::HandRow row;
    std::string_view raw_text;  // among the text's parsed hands, which outlive it
    std::size_t added = 0;      // its entry among the text's added hands
};

// The text's hands that wait for their insert, up to a statement's worth.
// Between a hand's place in its session and its insert nothing reads the
// hands table but a merge of sessions, which moves the hands already in it:
// a waiting hand goes in with the session its own was merged into.
class WaitingHands {
public:
    WaitingHands(std::string_view key, std::optional<std::int64_t> import_id) : key_(key), import_id_(import_id) {
        waiting_.reserve(hands_a_statement);
    }

    bool holds(std::uint64_t id) const {
        return std::ranges::any_of(waiting_, [&](const Waiting& hand) { return hand.row.id == id; });
    }

    bool full() const { return waiting_.size() == hands_a_statement; }

    void add(columns::HandRow&& row, std::string_view raw_text, std::size_t added) {
        waiting_.push_back({std::move(row), raw_text, added});
    }

    // Inserts the waiting hands. The texts and the derived values are bound
    // where they lie: they stay put until the statement has run.
    std::expected<void, StoreError> insert(sqlite::Connection& connection, const std::vector<Added>& added,
                                           sessions::Placer& placer) {
        if (waiting_.empty())
            return {};
        const std::size_t count = waiting_.size();
        // The full statement is kept for the text; a shorter one ends it.
        std::optional<sqlite::Statement> last;
        if (count == hands_a_statement && !full_)
            full_.emplace(TRY(connection.prepare(insert_hands_sql(count))));
        else if (count < hands_a_statement)
            last.emplace(TRY(connection.prepare(insert_hands_sql(count))));
        sqlite::Statement& insert = last ? *last : *full_;
        insert.reset_keeping_bindings();
        const sqlite::Value source_and_import[] = {
            std::string(import_id_ ? "imported" : "folder"),
            import_id_ ? sqlite::Value(*import_id_) : sqlite::Value(nullptr)};
        for (std::size_t i = 0; i < count; ++i) {
            const Waiting& hand = waiting_[i];
            const columns::HandRow& row = hand.row;
            const Added& values = added[hand.added];
            const int first = static_cast<int>(i) * values_a_hand + 1;
            const std::string_view hero = row.summary.hero ? std::string_view(row.summary.hero->player) : "";
            TRY(insert.bind_text_in_place(first, key_));
            TRY(insert.bind_from(first + 1, row.id));
            TRY(insert.bind_text_in_place(first + 2, row.summary.playedAt.local));
            TRY(insert.bind_text_in_place(first + 3, row.table));
            TRY(insert.bind_from(first + 4, row.small_blind, row.big_blind));
            TRY(insert.bind_text_in_place(first + 6, hero));
            TRY(insert.bind_text_in_place(first + 7, hand.raw_text));
            TRY(insert.bind_list(first + 8, source_and_import));
            TRY(insert.bind_list(first + 10, values.derived, sqlite::Statement::Texts::in_place));
            TRY(insert.bind_from(first + 45, placer.now_in(values.session)));
        }
        TRY(insert.run());
        // The text's hands in the table are not in the results filed by
        // session yet, whatever session a later merge moves them to; the
        // rows of one statement take consecutive row ids.
        if (!inserted_any_) {
            placer.not_yet_summed_from(connection.last_insert_rowid() - static_cast<std::int64_t>(count) + 1);
            inserted_any_ = true;
        }
        waiting_.clear();
        return {};
    }

private:
    std::string_view key_;
    std::optional<std::int64_t> import_id_;
    std::vector<Waiting> waiting_;
    bool inserted_any_ = false;
    std::optional<sqlite::Statement> full_;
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
    WaitingHands waiting(key, import_id);
    // Kept whole until the last waiting hand is in: the rows bind their texts.
    auto parsed = readers::parse_file_with_text(site, text);
    for (auto& [raw_text, result] : parsed) {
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
        if (waiting.holds(hand.id) || TRY(is_stored(connection, key, hand.id))) {
            ++stored.duplicates;
            continue;
        }
        // Worked out once for the row and the counting, which both need them.
        const std::vector<::hands::library::PlayerPosition> positions = ::hands::library::positions(hand);
        columns::HandRow row = columns::HandRow::of(hand, zone, positions);
        const std::int64_t session = TRY(placer.place(connection, key, row));
        added_rows.push_back({session, TRY(column_values(row)), static_cast<std::int64_t>(row.small_blind),
                              static_cast<std::int64_t>(row.big_blind)});
        sums.players_index.add(key, row.id, row.played_at_ms, row.dealt_in);
        // The text's hands are summed once, below, in the sessions they end
        // up in; later hands of the text may still move them.
        batch.add(hand, row, positions);
        ++stored.added;
        waiting.add(std::move(row), raw_text, added_rows.size() - 1);
        if (waiting.full())
            TRY(waiting.insert(connection, added_rows, placer));
    }
    TRY(waiting.insert(connection, added_rows, placer));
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
