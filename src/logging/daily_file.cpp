#include "logging/daily_file.hpp"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <vector>

#include <fmt/format.h>

namespace logging {
namespace {

constexpr std::string_view prefix = "tarsk-hud.";
constexpr std::string_view suffix = ".log";
constexpr std::string_view date_shape = "dddd-dd-dd";

struct Opened {
    std::filesystem::path path;
    std::FILE* file;
};

std::expected<Opened, std::string> open_day(const std::filesystem::path& folder, std::chrono::sys_days day) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return std::unexpected(error.message());
    std::filesystem::path path = folder / daily_file_name(day);
    // "e": the file is not handed to child processes.
    std::FILE* file = std::fopen(path.c_str(), "ae");
    if (file == nullptr)
        return std::unexpected(std::error_code(errno, std::generic_category()).message());
    return Opened{std::move(path), file};
}

// Deletes the oldest daily log files (by the date in their names) so that at
// most `kept_files` remain; the file being written is never deleted, even
// when a wrong clock once left files with later dates.
void prune(const std::filesystem::path& folder, const std::filesystem::path& current) {
    std::error_code error;
    std::vector<std::string> names;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (is_daily_file_name(name) && name != current.filename().string())
            names.push_back(std::move(name));
    }
    if (names.size() < kept_files)
        return;
    std::ranges::sort(names);
    std::size_t excess = names.size() - (kept_files - 1);
    for (std::size_t i = 0; i < excess; ++i)
        std::filesystem::remove(folder / names[i], error);
}

}  // namespace

std::string daily_file_name(std::chrono::sys_days day) {
    std::chrono::year_month_day date{day};
    return fmt::format("{}{:04}-{:02}-{:02}{}", prefix, static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), suffix);
}

bool is_daily_file_name(std::string_view name) {
    if (name.size() != prefix.size() + date_shape.size() + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix))
        return false;
    std::string_view date = name.substr(prefix.size(), date_shape.size());
    for (std::size_t i = 0; i < date.size(); ++i) {
        bool digit = date[i] >= '0' && date[i] <= '9';
        if (date_shape[i] == 'd' ? !digit : date[i] != date_shape[i])
            return false;
    }
    return true;
}

std::expected<DailyFile, std::string> DailyFile::open(std::filesystem::path folder,
                                                      std::chrono::system_clock::time_point now) {
    auto day = std::chrono::floor<std::chrono::days>(now);
    auto opened = open_day(folder, day);
    if (!opened)
        return std::unexpected(opened.error());
    prune(folder, opened->path);
    return DailyFile(std::move(folder), day, std::move(opened->path), Handle(opened->file));
}

void DailyFile::append(std::string_view text, std::chrono::system_clock::time_point time) {
    auto day = std::chrono::floor<std::chrono::days>(time);
    if (day > day_) {
        // When the new day's file cannot be opened, lines keep going to the
        // old one rather than being lost; the next day tries again.
        day_ = day;
        if (auto opened = open_day(folder_, day)) {
            file_.reset(opened->file);
            path_ = std::move(opened->path);
            prune(folder_, path_);
        }
    }
    std::fwrite(text.data(), 1, text.size(), file_.get());
}

void DailyFile::flush() {
    std::fflush(file_.get());
}

}  // namespace logging
