#include "db/hands/players_index_rows.hpp"

#include <algorithm>
#include <tuple>
#include <unordered_map>
#include <iterator>
#include <optional>

#include <fmt/format.h>

#include "support/try.hpp"

namespace db::hands {

namespace {

// Rows a statement: ?1 .. ?4 the first row's player, time, number and site.
constexpr std::size_t rows_a_statement = 32;

const std::string& insert_sql(std::size_t rows) {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out(rows_a_statement + 1);
        for (std::size_t count = 1; count <= rows_a_statement; ++count) {
            std::vector<std::string> values;
            for (std::size_t i = 0; i < count; ++i)
                values.push_back(fmt::format("(?{}, ?{}, ?{}, ?{})", 4 * i + 1, 4 * i + 2, 4 * i + 4, 4 * i + 3));
            out[count] = fmt::format("INSERT OR IGNORE INTO hand_players (player, dealt_at_ms, site, hand_id) VALUES {}",
                                     fmt::join(values, ", "));
        }
        return out;
    }();
    return texts[rows];
}

}  // namespace

void PlayersIndexRows::add(std::string_view site, std::uint64_t hand_id, std::int64_t dealt_at_ms,
                           std::span<const std::string> names) {
    for (const std::string& name : names)
        rows_.push_back({name, dealt_at_ms, hand_id, site});
}

void PlayersIndexRows::add(PlayersIndexRows&& other) {
    if (rows_.empty())
        rows_ = std::move(other.rows_);
    else
        std::move(other.rows_.begin(), other.rows_.end(), std::back_inserter(rows_));
    other.rows_.clear();
}

// A transaction gathers tens of thousands of rows of a few thousand players;
// comparing their names at every step of the sort was a twentieth of all
// the storing's work, so each name is compared only to sort the distinct
// names, and the rows sort on its place among them.
std::vector<const PlayersIndexRows::Row*> PlayersIndexRows::in_index_order(const std::vector<Row>& rows) {
    struct Keyed {
        const std::uint32_t* name_place;  // filled in once the names are sorted
        const Row* row;
    };
    std::unordered_map<std::string_view, std::uint32_t> places;
    std::vector<Keyed> keyed;
    keyed.reserve(rows.size());
    for (const Row& row : rows)
        keyed.push_back({&places.try_emplace(row.player, 0).first->second, &row});

    std::vector<std::pair<std::string_view, std::uint32_t*>> names;
    names.reserve(places.size());
    for (auto& [name, place] : places)
        names.emplace_back(name, &place);
    std::ranges::sort(names, {}, [](const auto& name) { return name.first; });
    for (std::uint32_t i = 0; i < names.size(); ++i)
        *names[i].second = i;

    std::ranges::sort(keyed, [](const Keyed& a, const Keyed& b) {
        return std::tie(*a.name_place, a.row->dealt_at_ms, a.row->hand_id, a.row->site) <
               std::tie(*b.name_place, b.row->dealt_at_ms, b.row->hand_id, b.row->site);
    });
    std::vector<const Row*> sorted;
    sorted.reserve(keyed.size());
    for (const Keyed& entry : keyed)
        sorted.push_back(entry.row);
    return sorted;
}

std::expected<void, StoreError> PlayersIndexRows::write(sqlite::Connection& connection) {
    const std::vector<Row> rows = std::move(rows_);
    rows_.clear();
    const std::vector<const Row*> sorted = in_index_order(rows);
    // Every statement but the last is of the full size: it is taken from the
    // cache once and run again. The names and sites are bound where they
    // lie, as the rows outlive the statements.
    std::optional<sqlite::Statement> full;
    for (std::size_t start = 0; start < rows.size(); start += rows_a_statement) {
        const std::size_t count = std::min(rows_a_statement, rows.size() - start);
        std::optional<sqlite::Statement> last;
        if (count == rows_a_statement && !full)
            full.emplace(TRY(connection.prepare(insert_sql(count))));
        else if (count < rows_a_statement)
            last.emplace(TRY(connection.prepare(insert_sql(count))));
        sqlite::Statement& insert = last ? *last : *full;
        insert.reset_keeping_bindings();
        for (std::size_t i = 0; i < count; ++i) {
            const Row& row = *sorted[start + i];
            const int first = static_cast<int>(4 * i + 1);
            TRY(insert.bind_text_in_place(first, row.player));
            TRY(insert.bind_from(first + 1, row.dealt_at_ms, row.hand_id));
            TRY(insert.bind_text_in_place(first + 3, row.site));
        }
        TRY(insert.run());
    }
    return {};
}

}  // namespace db::hands
