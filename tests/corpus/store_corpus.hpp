// Corpora for the hand store's benchmarks and its crash test: hand-history
// texts copied over and over with fresh hand numbers, each copy moved a day
// later, so that every copy stores as new hands in sessions of their own.
// PokerStars (regular and fast-fold), Winamax and iPoker texts are
// renumbered. Header-only, shared by bench/ and tests/.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "hands/dispatch.hpp"

namespace hand_corpus {

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return std::move(content).str();
}

// Every ".txt" file under the paths given (files or folders), sorted.
inline std::vector<std::filesystem::path> files_under(const std::vector<std::filesystem::path>& roots) {
    std::vector<std::filesystem::path> files;
    for (const auto& root : roots) {
        std::error_code error;
        if (std::filesystem::is_regular_file(root, error)) {
            files.push_back(root);
            continue;
        }
        for (std::filesystem::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error))
            if (it->is_regular_file() && it->path().extension() == ".txt")
                files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The texts that stand right before a hand's number: PokerStars hands,
// fast-fold (Zoom) ones included, Winamax hands (whose number is made from
// its first two groups of digits), iPoker games and GGPoker hands (their
// number after two letters).
inline constexpr std::string_view number_markers[] = {"PokerStars Hand #", "PokerStars Zoom Hand #", "HandId: #",
                                                      "gamecode=\"", "Poker Hand #RC", "Poker Hand #TM",
                                                      "Poker Hand #HD"};

// Lines that print the time a hand or a game was played: the hand's header
// line, or an iPoker game's start.
inline bool holds_number(std::string_view line) {
    for (std::string_view marker : number_markers)
        if (line.find(marker) != std::string_view::npos)
            return true;
    return false;
}

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The line with every date written "YYYY/MM/DD" or "YYYY-MM-DD" moved `days`
// later, in the same form.
inline std::string with_dates_moved(std::string_view line, int days) {
    std::string out;
    std::size_t at = 0;
    for (std::size_t i = 0; i + 10 <= line.size(); ++i) {
        const char separator = line[i + 4];
        bool date = (separator == '/' || separator == '-') && line[i + 7] == separator &&
                    (i == 0 || !is_digit(line[i - 1])) && (i + 10 == line.size() || !is_digit(line[i + 10]));
        for (std::size_t k : {0, 1, 2, 3, 5, 6, 8, 9})
            date = date && is_digit(line[i + k]);
        if (!date)
            continue;
        const int y = std::stoi(std::string(line.substr(i, 4)));
        const auto m = static_cast<unsigned>(std::stoi(std::string(line.substr(i + 5, 2))));
        const auto d = static_cast<unsigned>(std::stoi(std::string(line.substr(i + 8, 2))));
        const std::chrono::year_month_day moved{std::chrono::sys_days{std::chrono::year{y} / m / d} +
                                                std::chrono::days{days}};
        out.append(line.substr(at, i - at));
        out += fmt::format("{:04}{}{:02}{}{:02}", static_cast<int>(moved.year()), separator,
                           static_cast<unsigned>(moved.month()), separator, static_cast<unsigned>(moved.day()));
        at = i + 10;
        i += 9;
    }
    out.append(line.substr(at));
    return out;
}

// The line with the digits after each number marker replaced by the next of
// `next_id`. Each marker's next place is looked up again only once the scan
// has passed it, so a long line costs one pass per marker, not one per hand.
inline std::string with_numbers_renewed(std::string_view line, std::uint64_t& next_id) {
    constexpr std::size_t marker_count = std::size(number_markers);
    std::size_t next[marker_count];
    for (std::size_t m = 0; m < marker_count; ++m)
        next[m] = line.find(number_markers[m]);
    std::string out;
    std::size_t at = 0;
    while (true) {
        std::size_t found = std::string_view::npos;
        std::size_t length = 0;
        for (std::size_t m = 0; m < marker_count; ++m) {
            if (next[m] < at)
                next[m] = line.find(number_markers[m], at);
            if (next[m] < found) {
                found = next[m];
                length = number_markers[m].size();
            }
        }
        if (found == std::string_view::npos) {
            out.append(line.substr(at));
            return out;
        }
        std::size_t digits = found + length;
        std::size_t end = digits;
        while (end < line.size() && is_digit(line[end]))
            ++end;
        out.append(line.substr(at, digits - at));
        out += std::to_string(next_id++);
        at = end;
    }
}

// The end of the line that starts at `at`, its line end included: a line
// ends with "\r\n", "\n" or a lone "\r" (files saved with old Mac line ends
// hold no "\n" at all), or with the text.
inline std::size_t line_end(std::string_view text, std::size_t at) {
    const std::size_t found = text.find_first_of("\r\n", at);
    if (found == std::string_view::npos)
        return text.size();
    if (text[found] == '\r' && found + 1 < text.size() && text[found + 1] == '\n')
        return found + 2;
    return found + 1;
}

// The text with every hand number replaced by the next of `next_id`, and the
// dates of the hands' headers and games' starts moved `days` later.
inline std::string renumbered(std::string_view text, std::uint64_t& next_id, int days) {
    std::string out;
    out.reserve(text.size() + 64);
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = line_end(text, at);
        std::string_view line = text.substr(at, end - at);
        if (holds_number(line))
            out += with_dates_moved(with_numbers_renewed(line, next_id), days);
        else if (line.find("<startdate>") != std::string_view::npos)
            out += with_dates_moved(line, days);
        else
            out.append(line);
        at = end;
    }
    return out;
}

// `copies` copies of every file's text, renumbered from `first_id`.
inline std::vector<std::string> copies_of(const std::vector<std::string>& texts, int copies,
                                          std::uint64_t first_id = 900'000'000'000) {
    std::vector<std::string> out;
    std::uint64_t next_id = first_id;
    for (int copy = 0; copy < copies; ++copy)
        for (const std::string& text : texts)
            out.push_back(renumbered(text, next_id, copy));
    return out;
}

// Every hero name of the texts' hands.
inline std::vector<std::string> heroes_of(const std::vector<std::string>& texts) {
    std::set<std::string> names;
    for (const std::string& text : texts)
        for (const auto& hand : hands::parse_file(hands::site_of_text(text), text))
            if (hand && hand->hero)
                names.insert(hand->hero->player);
    return {names.begin(), names.end()};
}

}  // namespace hand_corpus
