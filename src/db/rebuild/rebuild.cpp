#include "db/rebuild/rebuild.hpp"

#include <algorithm>
#include <bitset>
#include <climits>
#include <chrono>
#include <deque>
#include <filesystem>
#include <future>
#include <memory>
#include <map>
#include <optional>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "db/columns/column_values.hpp"
#include "db/columns/hand_row.hpp"
#include "db/hands/readers.hpp"
#include "db/hands/remove.hpp"
#include "db/hands/store.hpp"
#include "db/hero/counted.hpp"
#include "db/hero/hand_sums.hpp"
#include "db/hero/results.hpp"
#include "db/log_target.hpp"
#include "db/rebuild/player_rows.hpp"
#include "db/sessions/session.hpp"
#include "hands/library/positions.hpp"
#include "json/json.hpp"
#include "logging/log.hpp"

namespace db::rebuild {

namespace {

using hands::StoreError;
using Clock = std::chrono::steady_clock;

std::int64_t ms_since(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// The threads beside the writer run a little below its priority, and the
// threads they start inherit it: the writer is the rebuild's critical path,
// and on a busy machine it otherwise waits for a processor behind the
// deriving of batches that are not needed yet.
void behind_the_writer() {
    constexpr int niceness = 5;
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), niceness);
}

// Which derived columns a hand's new values change, one bit per column.
using Changed = std::bitset<columns::derived_columns.size()>;

// The update of the changed columns, ?1 .. ?n in column order, the rowid
// last. SQLite rewrites only the indexes that hold a column it sets, so a
// rebuild that changes, say, the hero's lines leaves the ten indexes of the
// hands table alone.
std::string update_sql(const Changed& changed) {
    std::vector<std::string> sets;
    for (std::size_t i = 0; i < columns::derived_columns.size(); ++i)
        if (changed[i])
            sets.push_back(fmt::format("{} = ?{}", columns::derived_columns[i], sets.size() + 1));
    return fmt::format("UPDATE hands SET {} WHERE rowid = ?{}", fmt::join(sets, ", "), sets.size() + 1);
}

// The update texts of one rebuild by the columns they set. Past a few dozen
// different sets the update of all columns serves, so that the connection's
// statement cache stays small whatever the hands hold.
class Updates {
public:
    // The text for the columns in `changed`, which becomes every column past
    // the limit.
    const std::string& sql(Changed& changed) {
        constexpr std::size_t most = 32;
        if (texts_.size() >= most && !texts_.contains(changed.to_ullong()))
            changed.set();
        auto found = texts_.find(changed.to_ullong());
        if (found == texts_.end())
            found = texts_.emplace(changed.to_ullong(), update_sql(changed)).first;
        return found->second;
    }

private:
    std::map<unsigned long long, std::string> texts_;
};

std::expected<bool, StoreError> is_current(sqlite::Connection& connection, std::string_view key, std::int64_t version) {
    auto stored = TRY(meta(connection, key));
    return stored && *stored >= version;
}

// The hands keep their session ids while the sessions are grouped again:
// the final transaction gives each new session the old id most of its hands
// already hold, so that only hands whose session really changed are
// written again (a hand's row is large, and every index on a column it
// changes must be rewritten with it).
std::expected<void, StoreError> empty_derived_tables(sqlite::Connection& connection) {
    constexpr std::string_view tables[] = {"counters",   "hero_counters", "hero_counters_by_day",
                                           "hero_counters_by_quarter", "hero_totals", "hero_holdings",
                                           "sessions",   "players_seen",  "player_tournaments"};
    sqlite::Transaction transaction = TRY(sqlite::Transaction::begin(connection));
    for (std::string_view table : tables)
        TRY(connection.execute(fmt::format("DELETE FROM {}", table)));
    // The pre-summed tables too: their rows are written as the batches
    // go, each once no later hand can add to it.
    TRY(hero::clear_results(connection, hero::Tables::all));
    TRY(transaction.commit());
    return {};
}

struct KeptHand {
    std::int64_t rowid = 0;
    std::string site;
    std::string raw_text;
    std::optional<std::int64_t> session_id;
    sqlite::Value id;                    // the hand's number as stored
    std::int64_t small_blind = 0;
    std::int64_t big_blind = 0;
    std::optional<double> all_in_ev;
    std::vector<sqlite::Value> derived;  // the derived columns as stored
};

// Where the players index's values stand among the derived columns.
constexpr std::size_t played_at_ms_column = 0;
constexpr std::size_t dealt_in_column = 8;
static_assert(columns::derived_columns[played_at_ms_column] == "played_at_ms");
static_assert(columns::derived_columns[dealt_in_column] == "dealt_in");

const std::string& batch_sql() {
    static const std::string sql = fmt::format(
        "SELECT rowid, site, raw_text, session_id, id, small_blind, big_blind, hero_all_in_ev, {} FROM hands "
        "WHERE rowid > ?1 ORDER BY rowid LIMIT ?2",
        fmt::join(columns::derived_columns, ", "));
    return sql;
}

std::expected<std::vector<KeptHand>, StoreError> read_batch(sqlite::Connection& connection, std::int64_t after) {
    constexpr int first_derived = 8;
    std::vector<KeptHand> batch;
    sqlite::Statement rows = TRY(connection.prepare(batch_sql()));
    TRY(rows.bind(after, batch_size));
    while (TRY(rows.step())) {
        KeptHand kept{TRY(rows.get<std::int64_t>(0)), TRY(rows.get<std::string>(1)), TRY(rows.get<std::string>(2)),
                      TRY(rows.get<std::optional<std::int64_t>>(3)), rows.value(4), TRY(rows.get<std::int64_t>(5)),
                      TRY(rows.get<std::int64_t>(6)), TRY(rows.get<std::optional<double>>(7)), {}};
        kept.derived.reserve(columns::derived_columns.size());
        for (std::size_t i = 0; i < columns::derived_columns.size(); ++i)
            kept.derived.push_back(rows.value(first_derived + static_cast<int>(i)));
        batch.push_back(std::move(kept));
    }
    return batch;
}

Changed changed_values(const std::vector<sqlite::Value>& stored, const std::vector<sqlite::Value>& fresh) {
    Changed changed;
    for (std::size_t i = 0; i < changed.size(); ++i)
        changed[i] = i >= stored.size() || i >= fresh.size() || !sqlite::same_value(stored[i], fresh[i]);
    return changed;
}

// Writes the hand's derived values that differ from those stored. The
// values are bound where they lie: they stay put until the update has run.
std::expected<void, StoreError> update_changed(sqlite::Connection& connection, const KeptHand& kept,
                                               const std::vector<sqlite::Value>& values, Updates& updates) {
    Changed changed = changed_values(kept.derived, values);
    if (changed.none())
        return {};
    sqlite::Statement update = TRY(connection.prepare(updates.sql(changed)));
    int parameter = 1;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (changed[i])
            TRY(update.bind_list(parameter++, std::span(&values[i], 1), sqlite::Statement::Texts::in_place));
    const sqlite::Value rowid{kept.rowid};
    TRY(update.bind_list(parameter, std::span(&rowid, 1)));
    TRY(update.run());
    return {};
}

// The session each hand held before the rebuild, by rowid (rowids ascend).
using OldSessions = std::vector<std::pair<std::int64_t, std::optional<std::int64_t>>>;

std::optional<std::int64_t> old_session_of(const OldSessions& old, std::int64_t rowid) {
    auto found = std::lower_bound(old.begin(), old.end(), rowid,
                                  [](const auto& entry, std::int64_t wanted) { return entry.first < wanted; });
    return found != old.end() && found->first == rowid ? found->second : std::nullopt;
}

struct Remade {
    sessions::Index index;
    OldSessions old_sessions;
    Updates updates;
};

// The counters' sums by site.
using CountedBySite = std::map<std::string, hero::Counted, std::less<>>;

// What the batches add up, carried from batch to batch by the summing that
// runs beside the writer.
struct Carried {
    CountedBySite counted;
    // The pre-summed tables not filed by session.
    hero::HandSums sums{hero::Tables::not_by_session};
    // Those filed by session, under the session each hand holds while the
    // sessions are grouped again; the hands whose session then changes are
    // moved in them as they are written (write_sessions).
    hero::HandSums by_session{hero::Tables::by_session};
    PlayerRows player_rows;
    // Whether every hand's players index rows were gathered; a stored value
    // of an unexpected kind leaves the index to the statement that refills it.
    bool player_rows_whole = true;
};

// The names of a stored dealt-in list: a JSON array of texts.
std::optional<std::vector<std::string>> stored_names(const sqlite::Value& dealt_in) {
    const auto* text = std::get_if<std::string>(&dealt_in);
    if (text == nullptr)
        return std::nullopt;
    auto value = json::parse(*text);
    if (!value || !value->is_array())
        return std::nullopt;
    std::vector<std::string> names;
    for (const json::Value& name : *value) {
        if (!name.is_string())
            return std::nullopt;
        names.push_back(name.get<std::string>());
    }
    return names;
}

// The hand's rows of the players index: its dealt-in names as the row now
// holds them (the parsed hand's, or as stored for a text that no longer
// parses), with its time, number and site.
void gather_player_rows(const KeptHand& kept, const columns::HandRow* row, Carried& remade) {
    const auto* id = std::get_if<std::int64_t>(&kept.id);
    if (id == nullptr) {
        remade.player_rows_whole = false;
        return;
    }
    if (row != nullptr) {
        remade.player_rows.add(kept.site, *id, row->played_at_ms, row->dealt_in);
        return;
    }
    const auto* played_at_ms = std::get_if<std::int64_t>(&kept.derived[played_at_ms_column]);
    auto names = stored_names(kept.derived[dealt_in_column]);
    if (played_at_ms == nullptr || !names) {
        remade.player_rows_whole = false;
        return;
    }
    remade.player_rows.add(kept.site, *id, *played_at_ms, *names);
}

// A hand whose text no longer parses belongs to no session.
std::expected<void, StoreError> leave_sessions(sqlite::Connection& connection, const KeptHand& kept) {
    if (kept.session_id)
        TRY(connection.execute("UPDATE hands SET session_id = NULL WHERE rowid = ?1", kept.rowid));
    return {};
}

// What reading a kept hand's text again gives: the hand, its row and its
// derived values, made apart from the database.
struct Derived {
    ::hands::HandResult parsed;
    // Worked out once for the row and the counting, which both need them.
    std::vector<::hands::library::PlayerPosition> positions;
    std::optional<columns::HandRow> row;
    std::expected<std::vector<sqlite::Value>, StoreError> values;
};

Derived derive(const KeptHand& kept, const time::Zone& zone) {
    Derived derived{hands::readers::parse_stored(kept.raw_text), {}, std::nullopt, std::vector<sqlite::Value>{}};
    if (derived.parsed) {
        derived.positions = ::hands::library::positions(*derived.parsed);
        derived.row = columns::HandRow::of(*derived.parsed, zone, derived.positions);
        derived.values = hands::column_values(*derived.row);
    }
    return derived;
}

// What one slice of a batch adds to the counters and the pre-summed tables.
struct SliceSums {
    CountedBySite counted;
    hero::HandSums results{hero::Tables::not_by_session};
    hero::HandSums by_session{hero::Tables::by_session};
};

// A batch's hands read and derived, and their sums taken, by the threads
// that took its slices (one set of sums a slice).
struct DerivedBatch {
    std::vector<Derived> hands;
    std::vector<SliceSums> sums;
};

// Adds a kept hand to the slice's sums: one whose text no longer parses is
// summed as it stands and leaves its session; one whose values could not be
// made ends the rebuild, so it is left out.
void sum_hand(const KeptHand& kept, const Derived& derived, SliceSums& sums) {
    if (!derived.parsed) {
        const hero::HandFacts facts{kept.site, kept.derived, kept.small_blind, kept.big_blind, kept.all_in_ev,
                                    std::nullopt};
        sums.results.add(facts);
        sums.by_session.add(facts);
        return;
    }
    if (!derived.values)
        return;
    const hero::HandFacts facts{kept.site, *derived.values, kept.small_blind, kept.big_blind, kept.all_in_ev,
                                kept.session_id};
    sums.results.add(facts);
    sums.by_session.add(facts);
    sums.counted[kept.site].add(*derived.parsed, *derived.row, derived.positions);
}

// Reading, deriving and counting take most of a rebuild's processor time and
// touch no database, so the batch's hands are shared among a few threads
// while the database work stays on the caller's.
DerivedBatch derive_batch(const std::vector<KeptHand>& batch, const time::Zone& zone) {
    std::vector<std::optional<Derived>> slots(batch.size());
    const std::size_t threads =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
    const std::size_t slice = (batch.size() + threads - 1) / threads;
    std::vector<SliceSums> sums((batch.size() + slice - 1) / std::max<std::size_t>(slice, 1));
    const auto derive_slice = [&](std::size_t start) {
        SliceSums& slice_sums = sums[start / slice];
        for (std::size_t i = start; i < std::min(batch.size(), start + slice); ++i) {
            slots[i] = derive(batch[i], zone);
            sum_hand(batch[i], *slots[i], slice_sums);
        }
    };
    {
        std::vector<std::jthread> workers;
        for (std::size_t start = slice; start < batch.size(); start += slice)
            workers.emplace_back(derive_slice, start);
        if (!batch.empty())
            derive_slice(0);
    }
    DerivedBatch out;
    out.hands.reserve(batch.size());
    for (auto& slot : slots)
        out.hands.push_back(std::move(*slot));
    out.sums = std::move(sums);
    return out;
}

std::expected<void, StoreError> remake_hand(sqlite::Connection& connection, const KeptHand& kept, Derived& derived,
                                            Remade& remade) {
    const auto& parsed = derived.parsed;
    if (!parsed) {
        hands::no_longer_parses(kept.raw_text, parsed.error());
        return leave_sessions(connection, kept);
    }
    const columns::HandRow& row = *derived.row;
    // Left in the batch, which is freed beside the writer: the values were
    // made on a deriving thread, and freeing them here would wait on that
    // thread's heap.
    if (!derived.values)
        return std::unexpected(derived.values.error());
    TRY(update_changed(connection, kept, *derived.values, remade.updates));
    remade.index.place(kept.site, row, kept.rowid);
    remade.old_sessions.emplace_back(kept.rowid, kept.session_id);
    return {};
}

// The counters' sums are carried from batch to batch and written once they
// hold this many rows, and in the last batches: a player met in every batch
// then costs one upsert of his counters, not one a batch. A row is a few hundred bytes at most (a
// player's counters), so the sums stay around a hundred megabytes.
constexpr std::size_t most_counted_rows = 400'000;

// Below this many rows the counters' last writing takes a fraction of a
// second, and writing them in the ending batches as well would only write
// the players met again there twice.
constexpr std::size_t worth_writing_early = 20'000;

std::expected<void, StoreError> write_counted(sqlite::Connection& connection, CountedBySite& counted) {
    for (const auto& [site, sums] : counted)
        TRY(sums.write(connection, site, 1));
    counted.clear();
    return {};
}

std::size_t rows_of(const CountedBySite& counted) {
    std::size_t rows = 0;
    for (const auto& [site, sums] : counted)
        rows += sums.rows();
    return rows;
}

// The last rowid of a batch once it is read: where the next batch starts
// (for an empty batch, where it started itself).
using ReadDone = std::shared_future<std::expected<std::int64_t, StoreError>>;

ReadDone read_done(std::expected<std::int64_t, StoreError> last) {
    std::promise<std::expected<std::int64_t, StoreError>> promise;
    promise.set_value(std::move(last));
    return promise.get_future().share();
}

// A batch with its reading and deriving under way on other threads. The
// batch is declared first so that it outlives the work on it: a future of
// std::async waits for that work when it is dropped.
struct Ahead {
    std::unique_ptr<std::vector<KeptHand>> batch = std::make_unique<std::vector<KeptHand>>();
    // Ready once the batch is read, so that the next one can be read while
    // this one is derived.
    ReadDone read;
    std::future<std::expected<DerivedBatch, StoreError>> derived;
};

// Reads the batch after the one `before` reads and derives it on other
// threads; the reading too when there is a `reader` beside the writer, else
// it is done here on the writer's connection (`before` is then read).
Ahead read_ahead(sqlite::Connection& writer, sqlite::Connection* reader, ReadDone before, const time::Zone& zone) {
    Ahead ahead;
    const auto read_after = [](sqlite::Connection& connection, const ReadDone& before,
                               std::vector<KeptHand>& kept) -> std::expected<std::int64_t, StoreError> {
        const std::int64_t after = TRY(before.get());
        kept = TRY(read_batch(connection, after));
        return kept.empty() ? after : kept.back().rowid;
    };
    if (reader == nullptr) {
        ahead.read = read_done(read_after(writer, before, *ahead.batch));
        ahead.derived = std::async(std::launch::async,
                                   [kept = ahead.batch.get(), &zone]() -> std::expected<DerivedBatch, StoreError> {
                                       behind_the_writer();
                                       return kept->empty() ? DerivedBatch{} : derive_batch(*kept, zone);
                                   });
        return ahead;
    }
    auto read = std::make_shared<std::promise<std::expected<std::int64_t, StoreError>>>();
    ahead.read = read->get_future().share();
    ahead.derived = std::async(std::launch::async,
                               [kept = ahead.batch.get(), reader, before = std::move(before), read, &zone,
                                read_after]() -> std::expected<DerivedBatch, StoreError> {
                                   behind_the_writer();
                                   auto last = read_after(*reader, before, *kept);
                                   read->set_value(last);
                                   if (!last)
                                       return std::unexpected(std::move(last.error()));
                                   if (kept->empty())
                                       return DerivedBatch{};
                                   return derive_batch(*kept, zone);
                               });
    return ahead;
}

// The file a connection of its own may read while the writer writes: with
// write-ahead logging a reader neither waits for the writer nor holds it
// up. Empty without a file or without the log.
std::expected<std::filesystem::path, StoreError> file_to_read_beside(sqlite::Connection& connection) {
    const auto mode = TRY(connection.query_value<std::string>("PRAGMA journal_mode"));
    if (!mode || *mode != "wal")
        return std::filesystem::path();
    return connection.file();
}

// Sorts the players index rows and compares them with the table, read from
// `file` on a connection of its own, while the writer writes the last
// counters: the rebuild has not touched the table, so what that connection
// reads is what the writer would. When the file cannot be read so, the
// writer compares later.
void compare_player_rows(const std::filesystem::path& file, PlayerRows& rows) {
    rows.sort();
    if (file.empty())
        return;
    auto reader = sqlite::Connection::open(file, sqlite::open_read_only | sqlite::open_no_mutex);
    if (reader)
        (void)rows.compare(*reader);
}

// A reader beside the writer for the batches, when the file allows one.
std::expected<std::optional<sqlite::Connection>, StoreError> open_beside(sqlite::Connection& connection) {
    const std::filesystem::path file = TRY(file_to_read_beside(connection));
    if (file.empty())
        return std::nullopt;
    auto reader = sqlite::Connection::open(file, sqlite::open_read_only | sqlite::open_no_mutex);
    if (!reader)
        return std::nullopt;
    return std::optional<sqlite::Connection>(std::move(*reader));
}

// When the hands after a batch were played, as the stored times say: a
// pre-summed row whose stretch of time ends before the earliest of them is
// complete once the batch is summed. The stored times are those of the
// last rebuild or store; where the rebuild makes a different one, a row
// written early simply has the late hand added to it.
class LaterHands {
public:
    static std::expected<LaterHands, StoreError> read(sqlite::Connection& connection) {
        LaterHands later;
        // Unordered, so that a narrow index of the times serves.
        sqlite::Statement rows = TRY(connection.prepare("SELECT rowid, played_at_ms FROM hands"));
        while (TRY(rows.step())) {
            const sqlite::Value played_at_ms = rows.value(1);
            const auto* ms = std::get_if<std::int64_t>(&played_at_ms);
            // A hand without a readable time could fall into any stretch.
            later.hands_.emplace_back(TRY(rows.get<std::int64_t>(0)), ms != nullptr ? *ms : INT64_MIN);
        }
        std::ranges::sort(later.hands_);
        for (std::size_t i = later.hands_.size(); i-- > 1;)
            later.hands_[i - 1].second = std::min(later.hands_[i - 1].second, later.hands_[i].second);
        return later;
    }

    // The earliest time of the hands after `rowid`; the greatest time when
    // there are none.
    std::int64_t from_ms_after(std::int64_t rowid) const {
        const auto after = std::ranges::upper_bound(hands_, rowid, {}, &std::pair<std::int64_t, std::int64_t>::first);
        return after == hands_.end() ? INT64_MAX : after->second;
    }

private:
    std::vector<std::pair<std::int64_t, std::int64_t>> hands_;  // rowid, earliest time from it on
};

// A batch whose hands are written: read and derived, to be summed, then
// dropped.
struct Spent {
    std::unique_ptr<std::vector<KeptHand>> batch;
    DerivedBatch derived;
};

// The carried sums after one more batch, with the counters' sums to write
// when they came to hold enough rows or the batches are ending, and the
// batch summed.
struct Summed {
    Carried carried;
    CountedBySite to_write;
    // The pre-summed rows no later hand adds to, to write now.
    hero::HandSums ended{hero::Tables::not_by_session};
    hero::HandSums ended_by_session{hero::Tables::by_session};
    Spent spent;
};

// Takes out of a site's counters' sums all but the user's results by
// position and by hand held. Those hold sums of real numbers, which come
// out to the last bit only when added in the same order, so they are left
// to be written at the end as a rebuild always wrote them; the rest are
// whole numbers, the same whenever they are added.
hero::Counted whole_sums_of(hero::Counted& site) {
    hero::Counted whole;
    std::swap(whole.players, site.players);
    std::swap(whole.hero_by_quarter, site.hero_by_quarter);
    std::swap(whole.seen, site.seen);
    std::swap(whole.tournaments, site.tournaments);
    return whole;
}

// Adds a batch's slices to the carried sums, in the slices' order, and
// gathers its hands' players index rows; in the ending batches it hands
// most of the counters' sums of the site with the most rows over to be
// written.
Summed sum_batch(Carried carried, Spent spent, std::int64_t later_hands_from_ms, bool write_a_site) {
    auto& batch = spent.batch;
    auto& derived = spent.derived;
    // The three kinds of sums share nothing, so each is taken on a thread
    // of its own.
    auto counted = std::async(std::launch::async, [&] {
        for (SliceSums& slice : derived.sums)
            for (auto& [site, sums] : slice.counted) {
                auto found = carried.counted.find(site);
                if (found == carried.counted.end())
                    carried.counted.emplace(site, std::move(sums));
                else
                    found->second.add(sums);
            }
    });
    hero::HandSums ended{hero::Tables::not_by_session};
    hero::HandSums ended_by_session{hero::Tables::by_session};
    auto results = std::async(std::launch::async, [&] {
        for (const SliceSums& slice : derived.sums) {
            carried.sums.add(slice.results);
            carried.by_session.add(slice.by_session);
        }
        ended = carried.sums.take_ended_by(later_hands_from_ms);
        ended_by_session = carried.by_session.take_ended_by(later_hands_from_ms);
    });
    for (std::size_t i = 0; i < batch->size(); ++i) {
        const Derived& hand = derived.hands[i];
        gather_player_rows((*batch)[i], hand.parsed && hand.row ? &*hand.row : nullptr, carried);
    }
    counted.get();
    results.get();
    Summed summed{std::move(carried), {}, std::move(ended), std::move(ended_by_session), std::move(spent)};
    if (rows_of(summed.carried.counted) >= most_counted_rows) {
        std::swap(summed.to_write, summed.carried.counted);
    } else if (write_a_site && rows_of(summed.carried.counted) >= worth_writing_early) {
        const auto largest = std::ranges::max_element(summed.carried.counted, {},
                                                      [](const auto& entry) { return entry.second.rows(); });
        summed.to_write.emplace(largest->first, whole_sums_of(largest->second));
    }
    return summed;
}

// A setting of the writer's connection changed while a rebuild runs and put
// back as it was however the rebuild ends. Names and values are this
// file's own constants.
class SettingWhile {
public:
    static std::expected<SettingWhile, StoreError> change(sqlite::Connection& connection, std::string_view name,
                                                          std::string_view value) {
        const std::int64_t before =
            TRY(connection.query_value<std::int64_t>(fmt::format("PRAGMA {}", name))).value_or(0);
        TRY(connection.batch(fmt::format("PRAGMA {} = {}", name, value)));
        return SettingWhile(connection, name, before);
    }
    SettingWhile(SettingWhile&& other) noexcept
        : connection_(std::exchange(other.connection_, nullptr)), name_(other.name_), before_(other.before_) {}
    SettingWhile& operator=(SettingWhile&&) = delete;
    ~SettingWhile() {
        if (connection_ != nullptr)
            (void)connection_->batch(fmt::format("PRAGMA {} = {}", name_, before_));
    }

private:
    SettingWhile(sqlite::Connection& connection, std::string_view name, std::int64_t before)
        : connection_(&connection), name_(name), before_(before) {}
    sqlite::Connection* connection_;
    std::string_view name_;
    std::int64_t before_;
};

// Emptied derived rows need no overwriting: the rebuild writes them again
// from the same hands at once. Overwriting them writes every page they held,
// hundreds of megabytes for a large history, before anything is made again.
std::expected<SettingWhile, StoreError> fast_deletes(sqlite::Connection& connection) {
    return SettingWhile::change(connection, "secure_delete", "FAST");
}

// While the batches are written the log is copied back into the file every
// 40,000 pages rather than every 10,000. Each copy waits for the disk twice
// and copies pages that later batches write again (the ends of the indexes,
// the pre-summed rows); a rebuild that rewrites every hand made dozens of
// them. A longer log made copies that held the progress banner for
// seconds. The writer's own setting is back for the last few batches, the
// first of which copies the rest while the banner still moves.
std::expected<SettingWhile, StoreError> longer_log(sqlite::Connection& connection) {
    return SettingWhile::change(connection, "wal_autocheckpoint", "40000");
}

// The batches read and derived ahead of the one being written. The time a
// batch takes to derive varies with its hands and with what else the
// machine runs; with two under way the writer rarely waits for one.
constexpr std::size_t batches_ahead = 2;

// The batches at the end in which the work otherwise left for after the
// last one is done: the log copied back, and the carried counters written,
// one site a batch (their upserts add, so a player met again after is
// simply added to).
constexpr std::size_t ending_batches = 4;

// Counts every hand again, batch by batch; gives the sessions grouped. The
// next batch is read (beside the writer when the file allows, else in this
// batch's transaction) and derived on other threads while this thread
// writes the batch before it; that batch's sums are taken on others still.
std::expected<std::pair<Remade, Carried>, StoreError> remake_hands(sqlite::Connection& connection,
                                                                   const time::Zone& user_zone, std::size_t total,
                                                                   const Progress& progress) {
    const time::Zone zone = user_zone.pinned();
    Remade remade;
    remade.old_sessions.reserve(total);
    std::size_t done = 0;
    std::future<Summed> summing;
    // Freeing a batch's thousands of small allocations takes as long as
    // summing it, so that too is done beside the writer, and so is freeing
    // the sums it has written: freed on the writer's thread, they made its
    // allocations wait on the lock of the heap they came from.
    std::future<void> dropping;
    // The carried sums once the batches before are summed, their counters'
    // sums written when they were due.
    const auto summed = [&]() -> std::expected<Carried, StoreError> {
        if (!summing.valid())
            return Carried{};
        Summed batch = summing.get();
        TRY(write_counted(connection, batch.to_write));
        TRY(batch.ended.write(connection));
        TRY(batch.ended_by_session.write(connection));
        Carried carried = std::move(batch.carried);
        dropping = std::async(std::launch::async, [written = std::move(batch)]() mutable {
            behind_the_writer();
            const Summed dropped = std::move(written);
        });
        return carried;
    };
    std::optional<sqlite::Connection> reader = TRY(open_beside(connection));
    sqlite::Connection* const beside = reader ? &*reader : nullptr;
    std::optional<SettingWhile> log_setting(TRY(longer_log(connection)));
    std::optional<sqlite::Transaction> transaction(TRY(sqlite::Transaction::begin(connection)));
    const LaterHands later_hands = TRY(LaterHands::read(connection));
    std::deque<Ahead> ahead;
    ahead.push_back(read_ahead(connection, beside, read_done(0), zone));
    while (true) {
        Ahead& current = ahead.front();
        TRY(current.read.get());
        const std::vector<KeptHand>& batch = *current.batch;
        if (batch.empty()) {
            Carried carried = TRY(summed());
            const std::filesystem::path file = TRY(file_to_read_beside(connection));
            {
                auto comparing = std::async(std::launch::async, [&rows = carried.player_rows, &file] {
                    behind_the_writer();
                    compare_player_rows(file, rows);
                });
                TRY(write_counted(connection, carried.counted));
                TRY(transaction->commit());
            }
            return std::pair(std::move(remade), std::move(carried));
        }
        const std::int64_t last_rowid = batch.back().rowid;
        while (ahead.size() <= batches_ahead)
            ahead.push_back(read_ahead(connection, beside, ahead.back().read, zone));
        DerivedBatch derived = TRY(current.derived.get());
        for (std::size_t i = 0; i < batch.size(); ++i)
            TRY(remake_hand(connection, batch[i], derived.hands[i], remade));
        done += batch.size();
        const bool ending = done + ending_batches * static_cast<std::size_t>(batch_size) >= total;
        Carried carried = TRY(summed());
        summing = std::async(std::launch::async,
                             [carried = std::move(carried), spent = Spent{std::move(current.batch), std::move(derived)},
                              later = later_hands.from_ms_after(last_rowid), ending]() mutable {
                                 behind_the_writer();
                                 return sum_batch(std::move(carried), std::move(spent), later, ending);
                             });
        TRY(transaction->commit());
        if (progress)
            progress(done, total);
        transaction.reset();
        if (ending)
            log_setting.reset();
        transaction.emplace(TRY(sqlite::Transaction::begin(connection)));
        ahead.pop_front();
    }
}

// The old id most of the session's hands hold (the smallest among equals),
// unless an earlier session took it.
std::optional<std::int64_t> id_to_keep(const sessions::Session& session, const OldSessions& old,
                                       const std::set<std::int64_t>& taken) {
    std::map<std::int64_t, std::size_t> held;
    for (std::int64_t rowid : session.hand_rowids)
        if (auto id = old_session_of(old, rowid))
            ++held[*id];
    std::optional<std::int64_t> best;
    std::size_t most = 0;
    for (const auto& [id, count] : held)
        if (count > most && !taken.contains(id)) {
            best = id;
            most = count;
        }
    return best;
}

// Writes the sessions, those keeping an old id first so that the new ones,
// numbered after every row present, never take an id another one keeps;
// then points every hand whose session changed at its new session, taking
// those hands off the tables filed by session before and adding them back
// after (the tables hold every hand under the session it held).
std::expected<void, StoreError> write_sessions(sqlite::Connection& connection, Remade remade) {
    std::vector<sessions::Session> grouped = std::move(remade.index).into_sessions();
    std::set<std::int64_t> taken;
    for (sessions::Session& session : grouped)
        if (auto id = id_to_keep(session, remade.old_sessions, taken)) {
            session.id = *id;
            taken.insert(*id);
        }
    std::stable_partition(grouped.begin(), grouped.end(), [](const sessions::Session& s) { return s.id.has_value(); });
    std::vector<std::pair<std::int64_t, std::int64_t>> moves;  // rowid, new session
    for (const sessions::Session& session : grouped) {
        const std::int64_t id = TRY(sessions::write(connection, session));
        for (std::int64_t rowid : session.hand_rowids)
            if (old_session_of(remade.old_sessions, rowid) != id)
                moves.emplace_back(rowid, id);
    }
    if (moves.empty())
        return {};
    std::vector<std::int64_t> rowids;
    for (const auto& [rowid, id] : moves)
        rowids.push_back(rowid);
    const sqlite::Value moved[] = {fmt::format("[{}]", fmt::join(rowids, ","))};
    constexpr std::string_view condition = "rowid IN (SELECT value FROM json_each(?1))";
    TRY(hero::add_results(connection, condition, moved, -1, hero::Tables::by_session));
    for (const auto& [rowid, id] : moves)
        TRY(connection.execute("UPDATE hands SET session_id = ?1 WHERE rowid = ?2", id, rowid));
    TRY(hero::add_results(connection, condition, moved, 1, hero::Tables::by_session));
    return {};
}

// The players index holds one row per name in each hand's dealt-in list.
std::expected<void, StoreError> refill_player_rows(sqlite::Connection& connection, Carried& remade) {
    if (remade.player_rows_whole)
        return remade.player_rows.write(connection);
    TRY(connection.batch("DELETE FROM hand_players; "
                         "INSERT OR IGNORE INTO hand_players (player, dealt_at_ms, site, hand_id) "
                         "SELECT dealt.value, hands.played_at_ms, hands.site, hands.id "
                         "FROM hands, json_each(hands.dealt_in) AS dealt ORDER BY 1, 2, 3, 4;"));
    return {};
}

std::expected<void, StoreError> finish(sqlite::Connection& connection, const time::Zone& zone, Remade remade,
                                       Carried carried) {
    sqlite::Transaction transaction = TRY(sqlite::Transaction::begin(connection));
    TRY(refill_player_rows(connection, carried));
    TRY(carried.sums.write(connection));
    TRY(carried.by_session.write(connection));
    TRY(write_sessions(connection, std::move(remade)));
    constexpr std::string_view set_meta = "INSERT OR REPLACE INTO meta (key, value) VALUES (?1, ?2)";
    TRY(connection.execute(set_meta, "derived", derived_version));
    TRY(connection.execute(set_meta, "stats", stats_version));
    TRY(connection.execute(set_meta, "summaries", summaries_version));
    TRY(connection.execute("INSERT OR REPLACE INTO meta (key, value) VALUES ('zone', ?1)", zone.name()));
    TRY(hands::bump_version(connection));
    TRY(transaction.commit());
    return {};
}

std::expected<void, StoreError> recompute_local_times(sqlite::Connection& connection, const time::Zone& user_zone) {
    const auto start = Clock::now();
    const time::Zone zone = user_zone.pinned();
    sqlite::Transaction transaction = TRY(sqlite::Transaction::begin(connection));
    std::vector<std::pair<std::int64_t, std::int64_t>> moments;
    {
        sqlite::Statement rows = TRY(connection.prepare("SELECT rowid, played_at_ms FROM hands"));
        while (TRY(rows.step()))
            moments.emplace_back(TRY(rows.get<std::int64_t>(0)), TRY(rows.get<std::int64_t>(1)));
    }
    for (const auto& [rowid, played_at_ms] : moments) {
        time::LocalParts parts = time::local_parts(played_at_ms, zone);
        TRY(connection.execute("UPDATE hands SET day = ?1, hour = ?2, weekday = ?3 WHERE rowid = ?4", parts.day,
                               parts.hour, parts.weekday, rowid));
    }
    // The pre-summed results are filed by the local day.
    TRY(hero::refill_results(connection));
    TRY(connection.execute("INSERT OR REPLACE INTO meta (key, value) VALUES ('zone', ?1)", zone.name()));
    TRY(hands::bump_version(connection));
    TRY(transaction.commit());
    logging::info(log_target, "Every hand's day and hour computed again",
                  {logging::text("zone", zone.name()), logging::field("ms", ms_since(start))});
    return {};
}

}  // namespace

std::expected<std::optional<std::int64_t>, StoreError> meta(sqlite::Connection& connection, std::string_view key) {
    return TRY(connection.query_value<std::int64_t>("SELECT value FROM meta WHERE key = ?1", key));
}

std::expected<std::optional<std::string>, StoreError> meta_text(sqlite::Connection& connection, std::string_view key) {
    return TRY(connection.query_value<std::string>("SELECT value FROM meta WHERE key = ?1", key));
}

std::expected<void, StoreError> rebuild(sqlite::Connection& connection, const time::Zone& zone,
                                        const Progress& progress) {
    const auto start = Clock::now();
    const auto total = static_cast<std::size_t>(
        TRY(connection.query_value<std::int64_t>("SELECT count(*) FROM hands")).value_or(0));
    const SettingWhile deletes = TRY(fast_deletes(connection));
    TRY(empty_derived_tables(connection));
    auto [remade, carried] = TRY(remake_hands(connection, zone, total, progress));
    TRY(finish(connection, zone, std::move(remade), std::move(carried)));
    logging::info(log_target, "Everything derived made again from every hand kept",
                  {logging::field("hands", total), logging::field("ms", ms_since(start))});
    return {};
}

std::expected<bool, StoreError> catch_up(sqlite::Connection& connection, const time::Zone& zone,
                                         const Progress& progress) {
    const bool current = TRY(is_current(connection, "derived", derived_version)) &&
                         TRY(is_current(connection, "stats", stats_version)) &&
                         TRY(is_current(connection, "summaries", summaries_version));
    if (!current) {
        TRY(rebuild(connection, zone, progress));
        return true;
    }
    auto stored_zone = TRY(meta_text(connection, "zone"));
    if (!stored_zone || *stored_zone == zone.name())
        return false;
    TRY(recompute_local_times(connection, zone));
    return true;
}

}  // namespace db::rebuild
