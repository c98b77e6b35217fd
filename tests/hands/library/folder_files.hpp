// Hand-history folders made for the library's tests: a fresh folder per
// test, files written with their parent folders, and small hand texts whose
// number, time and players the test chooses.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "db/hand_texts.hpp"
#include "hands/fixture_text.hpp"
#include "logging/temp_folder.hpp"

namespace library_test {

namespace fs = std::filesystem;

using logging::testing_support::TempFolder;
using store_test::cash_hand;

// Writes the file, making its folders first.
inline void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline void append(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::app) << text;
}

// Moves the file's modification time one second on, leaving its content.
inline void touch(const fs::path& path) {
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(1));
}

// A cash hand dealt to `hero` that goes to showdown, where "dave" and the
// hero show their cards.
inline std::string showdown_hand(std::uint64_t id, const std::string& hero) {
    std::string text = hands_test::fixture("library/call_open_checked_down.txt");
    auto replace_all = [&](const std::string& from, const std::string& to) {
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    };
    replace_all("270000000107", std::to_string(id));
    replace_all("hero", hero);
    return text + "\n\n\n";
}

// A hand the PokerStars reader refuses: an action line it does not know.
inline std::string refused_hand(std::uint64_t id) {
    std::string text = cash_hand(id, "2024/01/01 21:00:00");
    const std::string fold = "bob: folds\n";
    return text.replace(text.find(fold), fold.size(), "bob: dances\n");
}

}  // namespace library_test
