// PokerStars hand histories written for the hand store's tests: a small cash
// hand and a small tournament hand whose number, time, table and players
// the test chooses, and the real sample files read in place.
#pragma once

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace store_test {

// The user raises, one blind calls, the user bets the flop and takes it.
// `time` as the site prints it ("2024/01/01 21:04:05"), in ET; `money` "USD"
// or "EUR", or "" for play money.
inline std::string cash_hand(std::uint64_t id, const std::string& time, const std::string& table = "Kepler II",
                             const std::string& hero = "anna", const std::string& money = "USD",
                             const std::string& villain = "carol") {
    const std::string sign = money == "USD" ? "$" : money == "EUR" ? "€" : "";
    auto m = [&](const char* amount) { return sign + amount; };
    const std::string stakes = money.empty() ? "(1/2)" : fmt::format("({}/{} {})", m("0.01"), m("0.02"), money);
    const bool play = money.empty();
    auto a = [&](const char* cents, const char* chips) { return play ? std::string(chips) : m(cents); };
    return fmt::format(
        "PokerStars Hand #{id}:  Hold'em No Limit {stakes} - {time} ET\n"
        "Table '{table}' 6-max{play} Seat #1 is the button\n"
        "Seat 1: {hero} ({stack} in chips)\n"
        "Seat 2: bob ({stack} in chips)\n"
        "Seat 3: {villain} ({stack} in chips)\n"
        "bob: posts small blind {sb}\n"
        "{villain}: posts big blind {bb}\n"
        "*** HOLE CARDS ***\n"
        "Dealt to {hero} [Ah Kd]\n"
        "{hero}: raises {r} to {rto}\n"
        "bob: folds\n"
        "{villain}: calls {r}\n"
        "*** FLOP *** [2c 7d Th]\n"
        "{villain}: checks\n"
        "{hero}: bets {bet}\n"
        "{villain}: folds\n"
        "Uncalled bet ({bet}) returned to {hero}\n"
        "{hero} collected {pot} from pot\n"
        "*** SUMMARY ***\n"
        "Total pot {pot} | Rake {rake}\n"
        "Board [2c 7d Th]\n"
        "Seat 1: {hero} (button) collected ({pot})\n"
        "Seat 2: bob (small blind) folded before Flop\n"
        "Seat 3: {villain} (big blind) folded on the Flop\n\n\n",
        fmt::arg("id", id), fmt::arg("stakes", stakes), fmt::arg("time", time), fmt::arg("table", table),
        fmt::arg("play", play ? " (Play Money)" : ""), fmt::arg("hero", hero), fmt::arg("villain", villain),
        fmt::arg("stack", a("2", "200")), fmt::arg("sb", a("0.01", "1")), fmt::arg("bb", a("0.02", "2")),
        fmt::arg("r", a("0.04", "4")), fmt::arg("rto", a("0.06", "6")), fmt::arg("bet", a("0.08", "8")),
        fmt::arg("pot", a("0.13", "13")), fmt::arg("rake", a("0", "0")));
}

// The user opens and the blinds fold, in tournament `tournament`.
inline std::string tournament_hand(std::uint64_t id, std::uint64_t tournament, const std::string& time,
                                   const std::string& level = "IV", const std::string& hero = "anna") {
    return fmt::format(
        "PokerStars Hand #{id}: Tournament #{t}, $4.40+$0.40+$0.20 USD Hold'em No Limit - Level {level} (50/100) - "
        "{time} ET\n"
        "Table '{t} 7' 9-max Seat #1 is the button\n"
        "Seat 1: {hero} (1500 in chips)\n"
        "Seat 2: bob (3000 in chips)\n"
        "Seat 3: carol (1200 in chips)\n"
        "bob: posts small blind 50\n"
        "carol: posts big blind 100\n"
        "*** HOLE CARDS ***\n"
        "Dealt to {hero} [Ah Kd]\n"
        "{hero}: raises 200 to 300\n"
        "bob: folds\n"
        "carol: folds\n"
        "Uncalled bet (200) returned to {hero}\n"
        "{hero} collected 250 from pot\n"
        "*** SUMMARY ***\n"
        "Total pot 250 | Rake 0\n"
        "Seat 1: {hero} (button) collected (250)\n"
        "Seat 2: bob (small blind) folded before Flop\n"
        "Seat 3: carol (big blind) folded before Flop\n\n\n",
        fmt::arg("id", id), fmt::arg("t", tournament), fmt::arg("level", level), fmt::arg("time", time),
        fmt::arg("hero", hero));
}

inline std::filesystem::path real_files() {
    return std::filesystem::path(TARSK_FIXTURES_DIR) / "pokerstars-nl2-cash";
}

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return std::move(content).str();
}

// The texts of the real sample files, in path order; empty when absent.
inline std::vector<std::string> real_texts() {
    std::vector<std::filesystem::path> paths;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(real_files(), error))
        if (entry.path().extension() == ".txt")
            paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    std::vector<std::string> texts;
    for (const auto& path : paths)
        texts.push_back(read_file(path));
    return texts;
}

// The user's name in the real sample files.
inline const std::string real_hero = "pokerHero1";

}  // namespace store_test
