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
    const std::uint32_t site_number = number_of(site, site_numbers_, sites_);
    for (const std::string& name : names)
        rows_.push_back({number_of(name, player_numbers_, players_), site_number, dealt_at_ms, hand_id});
}

// Whether a row of the table is one of the rows wanted; marks it found. A
// row whose values are not a text, two integers and a text is never wanted.
bool PlayerRows::holds(const sqlite::Statement& row, std::vector<bool>& found) const {
    const sqlite::Value player = row.value(0);
    const sqlite::Value dealt_at_ms = row.value(1);
    const sqlite::Value hand_id = row.value(2);
    const sqlite::Value site = row.value(3);
    const auto* player_text = std::get_if<std::string>(&player);
    const auto* site_text = std::get_if<std::string>(&site);
    const auto* ms = std::get_if<std::int64_t>(&dealt_at_ms);
    const auto* id = std::get_if<std::int64_t>(&hand_id);
    if (player_text == nullptr || site_text == nullptr || ms == nullptr || id == nullptr)
        return false;
    const auto player_number = player_numbers_.find(*player_text);
    const auto site_number = site_numbers_.find(*site_text);
    if (player_number == player_numbers_.end() || site_number == site_numbers_.end())
        return false;
    const Row wanted{player_number->second, site_number->second, *ms, *id};
    const auto at = std::lower_bound(rows_.begin(), rows_.end(), wanted);
    if (at == rows_.end() || *at != wanted)
        return false;
    found[static_cast<std::size_t>(at - rows_.begin())] = true;
    return true;
}

std::expected<void, hands::StoreError> PlayerRows::write(sqlite::Connection& connection) {
    std::ranges::sort(rows_);
    rows_.erase(std::unique(rows_.begin(), rows_.end()), rows_.end());

    std::vector<bool> found(rows_.size());
    std::vector<std::array<sqlite::Value, 4>> unwanted;
    {
        sqlite::Statement rows = TRY(connection.prepare("SELECT player, dealt_at_ms, hand_id, site FROM hand_players"));
        while (TRY(rows.step()))
            if (!holds(rows, found))
                unwanted.push_back({rows.value(0), rows.value(1), rows.value(2), rows.value(3)});
    }
    for (const auto& values : unwanted) {
        sqlite::Statement deletion = TRY(connection.prepare(
            "DELETE FROM hand_players WHERE player = ?1 AND dealt_at_ms = ?2 AND hand_id = ?3 AND site = ?4"));
        TRY(deletion.bind_list(1, values));
        TRY(deletion.run());
    }

    // The missing rows go in in the table's own order, each at its end.
    std::vector<const Row*> missing;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (!found[i])
            missing.push_back(&rows_[i]);
    std::ranges::sort(missing, [this](const Row* a, const Row* b) {
        return std::tie(players_[a->player], a->dealt_at_ms, a->hand_id, sites_[a->site]) <
               std::tie(players_[b->player], b->dealt_at_ms, b->hand_id, sites_[b->site]);
    });
    for (const Row* row : missing) {
        sqlite::Statement insert = TRY(connection.prepare(
            "INSERT OR IGNORE INTO hand_players (player, dealt_at_ms, site, hand_id) VALUES (?1, ?2, ?3, ?4)"));
        TRY(insert.bind(players_[row->player], row->dealt_at_ms, sites_[row->site], row->hand_id));
        TRY(insert.run());
    }
    return {};
}

}  // namespace db::rebuild
