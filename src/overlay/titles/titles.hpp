// What a poker client's table window says through its title: whether it
// looks like a table window at all, whether it names a live table, whether
// it prints an amount; and the one-to-one assignment of live tables to
// windows, with the cases it cannot settle reported as doubts. Titles are
// UTF-8 text. Pure functions, safe from any thread.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "overlay/tables/live_table.hpp"
#include "sites/site_id.hpp"

namespace overlay::titles {

// A case the assignment could not settle: several windows choosing one
// table (`windows`), or one window naming several tables (`tables`).
struct Doubt {
    enum class Kind : std::uint8_t { windows, tables };
    Kind kind = Kind::windows;
    std::string table;                // windows: the table's name
    std::size_t count = 0;            // windows: how many windows chose it
    std::vector<std::string> tables;  // tables: the candidates' names, sorted

    static Doubt windows(std::string table, std::size_t count) { return {Kind::windows, std::move(table), count, {}}; }
    static Doubt several_tables(std::vector<std::string> names) { return {Kind::tables, {}, 0, std::move(names)}; }

    friend auto operator<=>(const Doubt&, const Doubt&) = default;
};

struct Assignment {
    std::vector<std::pair<std::uint64_t, std::size_t>> pairs;  // (window number, table index), sorted
    std::vector<Doubt> doubts;                                 // sorted
};

// The byte positions just after every whole-word occurrence of `word`.
std::vector<std::size_t> whole(std::string_view word, std::string_view text);

// The run of digits starting at the text's first digit, unless a letter,
// digit or a "." / "," before a digit follows it.
std::optional<std::string_view> first_number(std::string_view text);

// Whether some white-space-separated piece is two amounts around `separator`.
bool stakes_in(std::string_view title, char separator);

// "Winamax " then a name, a space and a number.
bool winamax_cash_on_windows(std::string_view title);

// The decimal digits of a number, and the same grouped by "," in threes.
std::vector<std::string> amount_in_chips(std::uint64_t amount);

// Whether the title looks like one of the site's table windows.
bool shows_a_table(sites::SiteId site, std::string_view title);

// Whether the title names the live table.
bool names(std::string_view title, const tables::LiveTable& table);

// Whether the title prints the amount (cents when `in_cents`, else chips) as a number of its own.
bool holds_the_amount(std::string_view title, std::uint64_t amount, bool in_cents);

// Pairs windows (number, title) with the tables their titles name, one to
// one; `seen` holds the windows on screen, which win a tie.
Assignment assign_seeing(const std::vector<std::pair<std::uint64_t, std::string_view>>& windows,
                         const std::vector<const tables::LiveTable*>& tables, const std::set<std::uint64_t>& seen);

}  // namespace overlay::titles
