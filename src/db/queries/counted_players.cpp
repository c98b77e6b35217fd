#include "db/queries/counted_players.hpp"

#include <algorithm>
#include <functional>
#include <utility>

#include <fmt/format.h>

#include "db/queries/conditions.hpp"
#include "support/try.hpp"

namespace db::queries {

namespace {

// A text column's bytes as they lie in the row (a value of another kind as
// its text, kept in `copy`).
std::expected<std::string_view, sqlite::Error> text_at(const sqlite::Statement& row, int column,
                                                       std::string& copy) {
    if (auto text = row.text_view(column))
        return *text;
    copy = TRY(row.get<std::string>(column));
    return std::string_view(copy);
}

}  // namespace

std::expected<CountedList, sqlite::Error> counted_players(sqlite::Connection& connection,
                                                          std::optional<stats::GameFormat> format,
                                                          std::optional<std::uint8_t> seats,
                                                          std::span<const sites::SiteId> sites,
                                                          std::uint32_t min_hands,
                                                          std::optional<std::string_view> stem, ListReads reads) {
    Conditions cut;
    cut.format(format);
    if (seats)
        cut.add("max_seats = {}", static_cast<std::int64_t>(*seats));
    site_condition(cut, "site", sites);
    // Without a statistic the narrow index of the hand counts gives the rows
    // in player order as they are read.
    const bool in_player_order = !stem && !reads.seen && !reads.noted && !reads.labelled;
    const std::string read =
        stem ? fmt::format("SELECT site, player, hands, {0}_count, {0}_total FROM counters WHERE {1}", *stem,
                           cut.clause())
             : fmt::format("SELECT site, player, hands, 0, 0 FROM counters WHERE {}{}", cut.clause(),
                           in_player_order ? " ORDER BY site, player" : "");
    sqlite::Statement rows = TRY(prepare_bound(connection, read, cut.params()));

    // A player's key (his site's place in `sites`, his name's hash and its
    // place in `names`) and what is summed or read for him.
    struct Row {
        std::uint64_t name_hash = 0;
        std::uint32_t site = 0;
        std::uint32_t name_at = 0;
        std::uint32_t name_size = 0;
        std::int64_t hands = 0;
        std::int64_t count = 0;
        std::int64_t total = 0;
    };
    // A player's sighting, note time and label, as places in `names`.
    struct Read {
        std::optional<std::pair<std::uint32_t, std::uint32_t>> seen_at;
        std::optional<std::pair<std::uint32_t, std::uint32_t>> noted_at;
        std::optional<std::int64_t> label;
    };
    CountedList list;
    std::string copy;
    const auto keep = [&](std::string_view text) {
        const auto at = static_cast<std::uint32_t>(list.names.size());
        list.names.insert(list.names.end(), text.begin(), text.end());
        return at;
    };
    // The key of the row's first two columns; none for a site no counters
    // row has, unless `add_site`.
    const auto key_of = [&](const sqlite::Statement& from,
                            bool add_site) -> std::expected<std::optional<Row>, sqlite::Error> {
        Row row;
        const std::string_view site = TRY(text_at(from, 0, copy));
        const auto known = std::ranges::find(list.sites, site);
        row.site = static_cast<std::uint32_t>(known - list.sites.begin());
        if (known == list.sites.end()) {
            if (!add_site)
                return std::nullopt;
            list.sites.emplace_back(site);
        }
        const std::string_view name = TRY(text_at(from, 1, copy));
        row.name_hash = std::hash<std::string_view>{}(name);
        row.name_size = static_cast<std::uint32_t>(name.size());
        row.name_at = keep(name);
        return row;
    };
    const auto name_of = [&](const Row& row) {
        return std::string_view(list.names.data() + row.name_at, row.name_size);
    };
    // Any order that brings each player's rows together serves: the name's
    // hash spares most comparisons of the names themselves.
    const auto before = [&](const Row& a, const Row& b) {
        if (a.site != b.site)
            return a.site < b.site;
        if (a.name_hash != b.name_hash)
            return a.name_hash < b.name_hash;
        return name_of(a) < name_of(b);
    };
    const auto same = [&](const Row& a, const Row& b) {
        return a.site == b.site && a.name_hash == b.name_hash && name_of(a) == name_of(b);
    };

    // Rows read in player order are summed as they come; others are held,
    // sorted, and summed where they lie. Fresh memory is dear: a second
    // vector of every row cost more than the reading.
    std::vector<Row> summed;
    std::size_t players = 0;
    // Adds a row to the last player summed when it is his, else files it as
    // the next player, at `players`; rows summed where they lie are never
    // ahead of the row being read.
    const auto sum = [&](Row row) {
        if (players > 0 && same(summed[players - 1], row)) {
            summed[players - 1].hands += row.hands;
            summed[players - 1].count += row.count;
            summed[players - 1].total += row.total;
            return;
        }
        if (players == summed.size())
            summed.push_back(row);
        else
            summed[players] = row;
        ++players;
    };
    while (TRY(rows.step())) {
        Row row = *TRY(key_of(rows, true));
        row.hands = TRY(rows.get<std::int64_t>(2));
        row.count = TRY(rows.get<std::int64_t>(3));
        row.total = TRY(rows.get<std::int64_t>(4));
        if (in_player_order)
            sum(row);
        else
            summed.push_back(row);
    }
    if (!in_player_order) {
        std::ranges::sort(summed, before);
        for (std::size_t at = 0; at < summed.size(); ++at)
            sum(summed[at]);
        summed.resize(players);
    }
    // Each table holds one row a player at most: its third column goes to
    // the summed player of the same key.
    std::vector<Read> read_of(reads.seen || reads.noted || reads.labelled ? summed.size() : 0);
    const auto join = [&](std::string_view sql, auto&& set) -> std::expected<void, sqlite::Error> {
        sqlite::Statement found_rows = TRY(connection.prepare(sql));
        std::vector<std::pair<Row, Read>> found;
        while (TRY(found_rows.step())) {
            std::optional<Row> row = TRY(key_of(found_rows, false));
            if (!row)
                continue;
            Read value;
            TRY(set(value, found_rows));
            found.emplace_back(*row, value);
        }
        std::ranges::sort(found, [&](const auto& a, const auto& b) { return before(a.first, b.first); });
        auto next = found.begin();
        for (std::size_t at = 0; at < summed.size(); ++at) {
            while (next != found.end() && before(next->first, summed[at]))
                ++next;
            if (next == found.end() || !same(next->first, summed[at]))
                continue;
            Read& into = read_of[at];
            into.seen_at = next->second.seen_at ? next->second.seen_at : into.seen_at;
            into.noted_at = next->second.noted_at ? next->second.noted_at : into.noted_at;
            into.label = next->second.label ? next->second.label : into.label;
        }
        return {};
    };
    const auto time_of =
        [&](const sqlite::Statement& from) -> std::expected<std::pair<std::uint32_t, std::uint32_t>, sqlite::Error> {
        const std::string_view time = TRY(text_at(from, 2, copy));
        return std::pair(keep(time), static_cast<std::uint32_t>(time.size()));
    };
    if (reads.seen)
        TRY(join("SELECT site, player, played_at FROM players_seen",
                 [&](Read& value, const sqlite::Statement& from) -> std::expected<void, sqlite::Error> {
                     value.seen_at = TRY(time_of(from));
                     return {};
                 }));
    if (reads.noted)
        TRY(join("SELECT site, player, updated_at FROM player_notes",
                 [&](Read& value, const sqlite::Statement& from) -> std::expected<void, sqlite::Error> {
                     value.noted_at = TRY(time_of(from));
                     return {};
                 }));
    if (reads.labelled)
        TRY(join("SELECT site, player, label_id FROM player_labels",
                 [&](Read& value, const sqlite::Statement& from) -> std::expected<void, sqlite::Error> {
                     value.label = TRY(from.get<std::int64_t>(2));
                     return {};
                 }));
    const auto text = [&](const std::optional<std::pair<std::uint32_t, std::uint32_t>>& at) {
        return at ? std::optional(std::string_view(list.names.data() + at->first, at->second)) : std::nullopt;
    };
    list.players.reserve(summed.size());
    for (std::size_t at = 0; at < summed.size(); ++at) {
        const Row& row = summed[at];
        if (row.hands < static_cast<std::int64_t>(min_hands))
            continue;
        CountedPlayer& player = list.players.emplace_back(
            CountedPlayer{list.sites[row.site], name_of(row), row.hands, row.count, row.total, {}, {}, {}});
        if (!read_of.empty()) {
            player.seen_at = text(read_of[at].seen_at);
            player.noted_at = text(read_of[at].noted_at);
            player.label = read_of[at].label;
        }
    }
    return list;
}

}  // namespace db::queries
