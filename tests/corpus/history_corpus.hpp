// A hand history that looks like years of one real player's, for the page
// queries' benchmark: the real files taken as templates and played again at
// several stakes, in dollars and euros, as tournaments, and on the other
// sites whose samples read; spread evenly over ten years of days, against a
// crowd in which a few thousand regulars come back again and again, most
// opponents are met at one table and never again, and many only sit in for
// a hand or two. Every file is made
// from a seeded generator, so the same plan always gives the same texts.
// Header-only, shared by bench/ and tests/.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "store_corpus.hpp"
#include "hands/dispatch.hpp"

namespace hand_corpus::history {

// A small, fast generator with a fixed sequence for a seed (splitmix64).
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // A whole number in [0, below).
    std::uint64_t below(std::uint64_t below) { return below == 0 ? 0 : next() % below; }

    // A fraction in [0, 1).
    double fraction() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

private:
    std::uint64_t state_;
};

// The n-th opponent's screen name: two word parts and, past the first
// combinations, a number; every n gives its own name.
inline std::string opponent_name(std::uint64_t n) {
    static constexpr std::array<std::string_view, 32> first = {
        "river", "fish", "ace", "nit", "lucky", "shark", "grind", "donk", "tilt", "bluff", "king",
        "queen", "jack", "chip", "stack", "pot", "flop", "turn", "cool", "mad", "big", "tiny",
        "red", "blue", "dark", "wild", "iron", "gold", "silver", "sly", "happy", "lone"};
    static constexpr std::array<std::string_view, 24> second = {
        "rat", "master", "hunter", "boy", "girl", "lord", "pro", "man", "kid", "fox", "wolf", "bear",
        "cat", "dog", "star", "hawk", "owl", "ninja", "joker", "duck", "monk", "bandit", "viking", "pilot"};
    const std::uint64_t pairs = first.size() * second.size();
    std::string name(first[n % first.size()]);
    name += second[(n / first.size()) % second.size()];
    if (n % 3 == 0)
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
    if (const std::uint64_t round = n / pairs; round > 0)
        name += std::to_string(round + 10);
    return name;
}

// The opponents of a history: `regulars` names drawn often, the more so the
// lower their number, and a tail of `occasional` names drawn evenly and
// rarely, so that most of them are met once or twice.
class Crowd {
public:
    Crowd(std::uint64_t regulars, std::uint64_t occasional, double regular_share)
        : regulars_(regulars), occasional_(occasional), regular_share_(regular_share) {
        // The regulars' weights fall as 1 / (k + 10): a few dozen are at
        // the user's tables every week.
        double sum = 0;
        weights_.reserve(regulars);
        for (std::uint64_t k = 0; k < regulars; ++k) {
            sum += 1.0 / (static_cast<double>(k) + 10.0);
            weights_.push_back(sum);
        }
    }

    std::string draw(Random& random) const {
        if (random.fraction() < regular_share_ && !weights_.empty()) {
            const double at = random.fraction() * weights_.back();
            const auto k = static_cast<std::uint64_t>(std::lower_bound(weights_.begin(), weights_.end(), at) -
                                                      weights_.begin());
            return opponent_name(std::min(k, regulars_ - 1));
        }
        return opponent_name(regulars_ + random.below(occasional_));
    }

private:
    std::uint64_t regulars_;
    std::uint64_t occasional_;
    double regular_share_;
    std::vector<double> weights_;
};

// Days since 1970-01-01 of a date written "YYYY/MM/DD" or "YYYY-MM-DD" at
// `at` in the text.
inline std::optional<int> day_at(std::string_view text, std::size_t at) {
    if (at + 10 > text.size())
        return std::nullopt;
    const char separator = text[at + 4];
    if ((separator != '/' && separator != '-') || text[at + 7] != separator)
        return std::nullopt;
    for (std::size_t k : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!is_digit(text[at + k]))
            return std::nullopt;
    const int y = std::stoi(std::string(text.substr(at, 4)));
    const auto m = static_cast<unsigned>(std::stoi(std::string(text.substr(at + 5, 2))));
    const auto d = static_cast<unsigned>(std::stoi(std::string(text.substr(at + 8, 2))));
    const std::chrono::year_month_day date{std::chrono::year{y} / m / d};
    if (!date.ok())
        return std::nullopt;
    return static_cast<int>(std::chrono::sys_days{date}.time_since_epoch().count());
}

// The day of the first date in the text.
inline std::optional<int> first_day(std::string_view text) {
    for (std::size_t at = 0; at + 10 <= text.size(); ++at)
        if (auto day = day_at(text, at); day && (at == 0 || !is_digit(text[at - 1])))
            return day;
    return std::nullopt;
}

// How a template's amounts are written again.
struct Money {
    std::uint64_t factor = 1;       // every amount times this
    std::string_view symbol = "$";  // "$" or "€" in cash, "" for tournament chips
    std::string_view code = "USD";  // the header's currency code
};

// The text with every dollar amount ("$0.02", "$12", "$1,234.50") written
// again times the factor, in the money's symbol, or as whole chips when the
// money has none; "USD" after an amount becomes the money's code (or goes,
// for chips).
inline std::string with_amounts(std::string_view text, const Money& money) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t dollar = text.find('$', at);
        if (dollar == std::string_view::npos || dollar + 1 >= text.size() || !is_digit(text[dollar + 1])) {
            const std::size_t end = dollar == std::string_view::npos ? text.size() : dollar + 1;
            out.append(text.substr(at, end - at));
            at = end;
            continue;
        }
        out.append(text.substr(at, dollar - at));
        std::size_t i = dollar + 1;
        std::uint64_t whole = 0;
        while (i < text.size() && (is_digit(text[i]) || (text[i] == ',' && i + 1 < text.size() && is_digit(text[i + 1])))) {
            if (text[i] != ',')
                whole = whole * 10 + static_cast<std::uint64_t>(text[i] - '0');
            ++i;
        }
        std::uint64_t cents = whole * 100;
        if (i + 1 < text.size() && text[i] == '.' && is_digit(text[i + 1])) {
            cents += static_cast<std::uint64_t>(text[i + 1] - '0') * 10;
            i += 2;
            if (i < text.size() && is_digit(text[i]))
                cents += static_cast<std::uint64_t>(text[i++] - '0');
        }
        cents *= money.factor;
        if (money.symbol.empty())
            out += std::to_string(cents);
        else
            out += fmt::format("{}{}.{:02}", money.symbol, cents / 100, cents % 100);
        at = i;
        if (text.substr(at, 4) == " USD") {
            if (!money.code.empty())
                out += fmt::format(" {}", money.code);
            at += 4;
        }
    }
    return out;
}

// A PokerStars cash text (amounts already in chips) as a tournament: each
// hand's header names the tournament, its buy-in and a level.
inline std::string as_tournament(std::string_view text, std::uint64_t tournament, std::string_view buy_in) {
    constexpr std::string_view cash_game = "Hold'em No Limit (";
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = line_end(text, at);
        std::string_view line = text.substr(at, end - at);
        const std::size_t game = line.find(cash_game);
        if (line.find("PokerStars Hand #") != std::string_view::npos && game != std::string_view::npos) {
            std::string_view head = line.substr(0, game);
            while (head.ends_with(' '))
                head.remove_suffix(1);
            out += fmt::format("{} Tournament #{}, {} USD Hold'em No Limit - Level I ({}", head, tournament, buy_in,
                               line.substr(game + cash_game.size()));
        } else {
            out.append(line);
        }
        at = end;
    }
    return out;
}

// The text with each "Tournament #" number given a new one, the same old
// number always the same new one.
inline std::string with_tournaments_renewed(std::string_view text, std::uint64_t& next_tournament) {
    constexpr std::string_view marker = "Tournament #";
    std::map<std::string, std::uint64_t, std::less<>> renewed;
    std::string out;
    std::size_t at = 0;
    while (true) {
        const std::size_t found = text.find(marker, at);
        if (found == std::string_view::npos) {
            out.append(text.substr(at));
            return out;
        }
        std::size_t digits = found + marker.size();
        std::size_t end = digits;
        while (end < text.size() && is_digit(text[end]))
            ++end;
        out.append(text.substr(at, digits - at));
        const std::string_view old = text.substr(digits, end - digits);
        auto known = renewed.find(old);
        if (known == renewed.end())
            known = renewed.emplace(std::string(old), next_tournament++).first;
        out += std::to_string(known->second);
        at = end;
    }
}

inline bool ends_a_name(char c) {
    return c == ' ' || c == ':' || c == '(' || c == '[' || c == '"' || c == '\r' || c == '\n' || c == ',';
}

inline bool starts_a_name(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '"' || c == '>';
}

// The text with each name of the map written as its new name wherever it
// stands as a whole name: after a blank, a line start or a quote, before a
// blank, a colon, a bracket, a quote or the line end.
inline std::string with_names(std::string_view text, const std::vector<std::pair<std::string, std::string>>& names) {
    std::string out(text);
    for (const auto& [old_name, new_name] : names) {
        if (old_name.empty())
            continue;
        std::string next;
        next.reserve(out.size());
        std::size_t at = 0;
        while (true) {
            const std::size_t found = out.find(old_name, at);
            if (found == std::string::npos) {
                next.append(out, at);
                break;
            }
            const std::size_t after = found + old_name.size();
            const bool whole = (found == 0 || starts_a_name(out[found - 1])) &&
                               (after == out.size() || ends_a_name(out[after]));
            next.append(out, at, found - at);
            next += whole ? new_name : old_name;
            at = after;
        }
        out = std::move(next);
    }
    return out;
}

// One kind of file the history plays again, with how often.
struct Template {
    sites::SiteId site = sites::SiteId::pokerstars;
    std::string text;
    std::vector<std::string> opponents;  // seated names that are not the user's, longest first
    int day = 0;                         // of its first date
    std::size_t hands = 0;
};

// Every hand of the text read, and its seated names other than the heroes.
inline std::optional<Template> template_of(sites::SiteId site, std::string text) {
    Template made;
    made.site = site;
    std::set<std::string> heroes;
    std::set<std::string> seated;
    for (const auto& hand : hands::parse_file(site, text)) {
        if (!hand || !hand->hero)
            return std::nullopt;
        heroes.insert(hand->hero->player);
        for (const auto& seat : hand->seats)
            seated.insert(seat.player);
        ++made.hands;
    }
    auto day = first_day(text);
    if (made.hands == 0 || !day)
        return std::nullopt;
    // GGPoker's reader calls every other seat by its label ("Seat 3"), not
    // by the name the file prints, and nothing is kept of those players:
    // renaming the labels would break the seat lines, so GGPoker files are
    // played again with their names as printed.
    if (site != sites::SiteId::ggpoker)
        for (const std::string& name : seated)
            if (!heroes.contains(name))
                made.opponents.push_back(name);
    std::ranges::sort(made.opponents, [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() > b.size() : a < b;
    });
    made.day = *day;
    made.text = std::move(text);
    return made;
}

// What a history is made of.
struct Plan {
    std::size_t hands = 1'000'000;
    int days = 3650;                         // ten years
    int last_day = 20'453;                   // 2025-12-31
    std::uint64_t regulars = 3'000;
    std::uint64_t occasional = 70'000;
    double regular_share = 0.45;
    // Each hand, each opponent's seat is taken by a passer-by with this
    // chance, for that hand only: one of `passers` names drawn evenly.
    double passing = 0.025;
    std::uint64_t passers = 60'000;
    std::uint64_t seed = 45;
};

// The text cut before each line that starts a hand (or an iPoker game); the
// first piece also holds what comes before the first hand.
inline std::vector<std::string_view> hands_of(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = line_end(text, at);
        if (at > start && holds_number(text.substr(at, end - at))) {
            pieces.push_back(text.substr(start, at - start));
            start = at;
        }
        at = end;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// The text with, in each hand, each of the names taken by a passer-by with
// the plan's chance; two seats of a hand never get the same passer.
inline std::string with_passers_by(std::string_view text, const std::vector<std::pair<std::string, std::string>>& names,
                                   const Plan& plan, Random& random) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    std::vector<std::pair<std::string, std::string>> swaps;
    for (std::string_view hand : hands_of(text)) {
        swaps.clear();
        for (const auto& [ignored, name] : names) {
            if (random.fraction() >= plan.passing)
                continue;
            std::string passer = opponent_name(plan.regulars + plan.occasional + random.below(plan.passers));
            if (std::ranges::none_of(swaps, [&](const auto& swap) { return swap.second == passer || swap.first == name; }))
                swaps.emplace_back(name, std::move(passer));
        }
        if (swaps.empty())
            out.append(hand);
        else
            out += with_names(hand, swaps);
    }
    return out;
}

// The kinds of PokerStars cash game the real files are played again as:
// the stakes' factor over the files' $0.01/$0.02 and the money.
inline constexpr std::array<Money, 8> cash_games = {
    Money{1, "$", "USD"}, Money{5, "$", "USD"},  Money{10, "$", "USD"}, Money{25, "$", "USD"},
    Money{50, "$", "USD"}, Money{5, "€", "EUR"}, Money{10, "€", "EUR"}, Money{100, "$", "USD"}};

// The made-up texts, file after file in time order, each handed to `file`
// with its site until the plan's hands are made: PokerStars cash games (the
// real cash files at the stakes above) for most of them, one file in nine a
// sit-and-go or tournament (the same files in chips), and one in eight a
// file of another site's samples. Each file is moved to its day, its hands
// renumbered, its tournaments too, and its opponents drawn from the crowd.
// A day's cash tables, which the files of one day play side by side, are in
// one money, as a player's tables at one time are: stakes change from table
// to table, the money from day to day.
inline void make(const Plan& plan, const std::vector<Template>& pokerstars_cash, const std::vector<Template>& others,
                 const std::function<void(std::string_view text, sites::SiteId site)>& file) {
    if (pokerstars_cash.empty())
        return;
    Random random(plan.seed);
    const Crowd crowd(plan.regulars, plan.occasional, plan.regular_share);
    std::size_t mean_hands = 0;
    for (const Template& t : pokerstars_cash)
        mean_hands += t.hands;
    mean_hands = std::max<std::size_t>(1, mean_hands / pokerstars_cash.size());
    const double files_a_day =
        static_cast<double>(plan.hands) / static_cast<double>(mean_hands) / static_cast<double>(plan.days);
    std::uint64_t next_id = 900'000'000'000;
    std::uint64_t next_tournament = 4'000'000'000;
    std::size_t made = 0;
    double owed = 0;
    for (int day = plan.last_day - plan.days + 1; made < plan.hands; ++day) {
        owed += files_a_day;
        const std::string_view money = cash_games[random.below(cash_games.size())].code;
        std::vector<Money> games;
        for (const Money& game : cash_games)
            if (game.code == money)
                games.push_back(game);
        for (; owed >= 1.0 && made < plan.hands; owed -= 1.0) {
            const bool other = !others.empty() && random.below(8) == 0;
            const Template& chosen = other ? others[random.below(others.size())]
                                           : pokerstars_cash[random.below(pokerstars_cash.size())];
            std::vector<std::pair<std::string, std::string>> names;
            for (const std::string& name : chosen.opponents)
                names.emplace_back(name, crowd.draw(random));
            std::string text = with_passers_by(with_names(chosen.text, names), names, plan, random);
            if (!other) {
                if (random.below(9) == 0) {
                    constexpr std::array<std::string_view, 4> buy_ins = {"$0.98+$0.02", "$4.40+$0.60", "$10+$1",
                                                                         "$3.30+$0.20"};
                    text = as_tournament(with_amounts(text, Money{10, "", ""}), next_tournament++,
                                         buy_ins[random.below(buy_ins.size())]);
                } else {
                    text = with_amounts(text, games[random.below(games.size())]);
                }
            }
            text = with_tournaments_renewed(renumbered(text, next_id, day - chosen.day), next_tournament);
            made += chosen.hands;
            file(text, chosen.site);
        }
    }
}

}  // namespace hand_corpus::history
