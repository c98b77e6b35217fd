#include "db/hands/players_index_rows.hpp"

#include <algorithm>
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

std::expected<void, StoreError> PlayersIndexRows::write(sqlite::Connection& connection) {
    std::vector<Row> rows = std::move(rows_);
    rows_.clear();
    std::ranges::sort(rows);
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
        insert.reset();
        for (std::size_t i = 0; i < count; ++i) {
            const Row& row = rows[start + i];
            const int first = static_cast<int>(4 * i + 1);
            const sqlite::Value numbers[] = {row.dealt_at_ms, row.hand_id};
            TRY(insert.bind_text_in_place(first, row.player));
            TRY(insert.bind_list(first + 1, numbers));
            TRY(insert.bind_text_in_place(first + 3, row.site));
        }
        TRY(insert.run());
    }
    return {};
}

}  // namespace db::hands
