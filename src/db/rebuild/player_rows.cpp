#include "db/rebuild/player_rows.hpp"

#include <algorithm>
#include <array>
#include <tuple>

namespace db::rebuild {

std::uint32_t PlayerRows::number_of(std::string_view text, Numbers& numbers, std::vector<std::string>& texts) {
    if (auto found = numbers.find(text); found != numbers.end())
        return found->second;
    const auto number = static_cast<std::uint32_t>(texts.size());
    texts.emplace_back(text);
    numbers.emplace(std::string(text), number);
    return number;
}

void PlayerRows::add(std::string_view site, std::int64_t hand_id, std::int64_t dealt_at_ms,
                     std::span<const std::string> names) {
    sorted_ = false;
    compared_ = false;
    const std::uint32_t site_number = number_of(site, site_numbers_, sites_);
    for (const std::string& name : names)
        rows_.push_back({number_of(name, player_numbers_, players_), site_number, dealt_at_ms, hand_id});
}

PlayerRows::Key PlayerRows::key_of(const Row& row) const {
    return {players_[row.player], row.dealt_at_ms, row.hand_id, sites_[row.site]};
}

namespace {

// Each text's place among the texts in byte order (SQLite's BINARY order).
std::vector<std::uint32_t> ranks(const std::vector<std::string>& texts) {
    std::vector<std::uint32_t> order(texts.size());
    for (std::uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::ranges::sort(order, [&](std::uint32_t a, std::uint32_t b) { return texts[a] < texts[b]; });
    std::vector<std::uint32_t> rank(texts.size());
    for (std::uint32_t place = 0; place < order.size(); ++place)
        rank[order[place]] = place;
    return rank;
}

}  // namespace

// Sorted by the texts' places rather than the texts: millions of rows then
// compare as numbers.
void PlayerRows::sort() {
    const std::vector<std::uint32_t> player_rank = ranks(players_);
    const std::vector<std::uint32_t> site_rank = ranks(sites_);
    const auto order = [&](const Row& row) {
        return std::tuple(player_rank[row.player], row.dealt_at_ms, row.hand_id, site_rank[row.site]);
    };
    std::ranges::sort(rows_, [&](const Row& a, const Row& b) { return order(a) < order(b); });
    rows_.erase(std::unique(rows_.begin(), rows_.end()), rows_.end());
    sorted_ = true;
}

// The table is read in its key order beside the rows wanted in the same
// order: a row of the table that is not the next one wanted is unwanted,
// and the rows wanted that are passed over are missing. A row whose values
// are not a text, two integers and a text is never wanted.
std::expected<void, hands::StoreError> PlayerRows::compare(sqlite::Connection& connection) {
    if (!sorted_)
        sort();
    std::vector<std::array<sqlite::Value, 4>> unwanted;
    std::vector<const Row*> missing;
    std::size_t next = 0;
    {
        sqlite::Statement rows = TRY(connection.prepare(
            "SELECT player, dealt_at_ms, hand_id, site FROM hand_players ORDER BY player, dealt_at_ms, hand_id, site"));
        while (TRY(rows.step())) {
            const auto player = rows.text_view(0);
            const auto site = rows.text_view(3);
            const sqlite::Value dealt_at_ms = rows.value(1);
            const sqlite::Value hand_id = rows.value(2);
            const auto* ms = std::get_if<std::int64_t>(&dealt_at_ms);
            const auto* id = std::get_if<std::int64_t>(&hand_id);
            if (player && site && ms != nullptr && id != nullptr) {
                const Key held{*player, *ms, *id, *site};
                while (next < rows_.size() && key_of(rows_[next]) < held)
                    missing.push_back(&rows_[next++]);
                if (next < rows_.size() && key_of(rows_[next]) == held) {
                    ++next;
                    continue;
                }
            }
            unwanted.push_back({rows.value(0), dealt_at_ms, hand_id, rows.value(3)});
        }
    }
    for (; next < rows_.size(); ++next)
        missing.push_back(&rows_[next]);
    unwanted_ = std::move(unwanted);
    missing_ = std::move(missing);
    compared_ = true;
    return {};
}

std::expected<void, hands::StoreError> PlayerRows::write(sqlite::Connection& connection) {
    if (!compared_)
        TRY(compare(connection));
    sqlite::Statement deletion = TRY(connection.prepare(
        "DELETE FROM hand_players WHERE player = ?1 AND dealt_at_ms = ?2 AND hand_id = ?3 AND site = ?4"));
    for (const auto& values : unwanted_) {
        TRY(deletion.bind_list(1, values));
        TRY(deletion.run());
        deletion.reset();
    }
    // The missing rows go in in the table's own order, each at its end.
    sqlite::Statement insert = TRY(connection.prepare(
        "INSERT OR IGNORE INTO hand_players (player, dealt_at_ms, site, hand_id) VALUES (?1, ?2, ?3, ?4)"));
    for (const Row* row : missing_) {
        TRY(insert.bind(players_[row->player], row->dealt_at_ms, sites_[row->site], row->hand_id));
        TRY(insert.run());
        insert.reset();
    }
    return {};
}

}  // namespace db::rebuild
