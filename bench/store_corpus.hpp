// Corpora for the hand store's benchmarks: hand-history texts copied over
// and over with fresh hand numbers, each copy moved a day later, so that
// every copy stores as new hands in sessions of their own.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "hands/pokerstars/hand_text.hpp"

namespace store_bench {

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

// The text with every hand number replaced by the next of `next_id`, and
// every header date moved `days` later.
inline std::string renumbered(std::string_view text, std::uint64_t& next_id, int days) {
    constexpr std::string_view marker = "PokerStars Hand #";
    std::string out;
    out.reserve(text.size() + 64);
    std::size_t at = 0;
    while (true) {
        std::size_t found = text.find(marker, at);
        if (found == std::string_view::npos) {
            out.append(text.substr(at));
            return out;
        }
        std::size_t digits = found + marker.size();
        std::size_t colon = text.find(':', digits);
        out.append(text.substr(at, digits - at));
        out += std::to_string(next_id++);
        // The header's first date, "YYYY/MM/DD", after " - ".
        std::size_t line_end = text.find('\n', colon);
        std::size_t dash = text.rfind(" - ", line_end);
        std::size_t date = dash == std::string_view::npos || dash < colon ? std::string_view::npos : dash + 3;
        if (date != std::string_view::npos && date + 10 <= text.size() && text[date + 4] == '/') {
            int y = std::stoi(std::string(text.substr(date, 4)));
            unsigned m = static_cast<unsigned>(std::stoi(std::string(text.substr(date + 5, 2))));
            unsigned d = static_cast<unsigned>(std::stoi(std::string(text.substr(date + 8, 2))));
            std::chrono::year_month_day moved{std::chrono::sys_days{std::chrono::year{y} / m / d} +
                                              std::chrono::days{days}};
            out.append(text.substr(colon, date - colon));
            out += fmt::format("{:04}/{:02}/{:02}", static_cast<int>(moved.year()), static_cast<unsigned>(moved.month()),
                               static_cast<unsigned>(moved.day()));
            at = date + 10;
        } else {
            at = colon;
        }
    }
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
        for (const auto& hand : hands::pokerstars::parse_file(text))
            if (hand && hand->hero)
                names.insert(hand->hero->player);
    return {names.begin(), names.end()};
}

}  // namespace store_bench
