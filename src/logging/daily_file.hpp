// The log file of the current UTC day in the log folder, named
// "tarsk-hud.2026-03-03.log". A line of a later day starts that day's file and
// prunes the oldest log files so that at most `kept_files` remain. Used by one
// thread at a time (the background writer's).
#pragma once

#include <chrono>
#include <cstdio>
#include <expected>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace logging {

inline constexpr std::size_t kept_files = 7;

// The name of the log file of one UTC day: "tarsk-hud.2026-03-03.log".
std::string daily_file_name(std::chrono::sys_days day);

// Whether a file name is that of a daily log file (any valid-looking date).
bool is_daily_file_name(std::string_view name);

class DailyFile {
public:
    // The file of `now`'s UTC day, opened for appending in `folder` (created
    // with its parents), old files pruned; the cause when either fails.
    static std::expected<DailyFile, std::string> open(std::filesystem::path folder,
                                                      std::chrono::system_clock::time_point now);

    // Appends `text` (a line with its line feed) to the file of `time`'s day;
    // a later day starts its file first. Earlier days write to the current
    // file, so lines that raced each other never reopen yesterday's file.
    void append(std::string_view text, std::chrono::system_clock::time_point time);

    // Hands what was appended to the system.
    void flush();

    // The path of the file written now.
    const std::filesystem::path& path() const { return path_; }

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    using Handle = std::unique_ptr<std::FILE, Closer>;

    DailyFile(std::filesystem::path folder, std::chrono::sys_days day, std::filesystem::path path, Handle file)
        : folder_(std::move(folder)), day_(day), path_(std::move(path)), file_(std::move(file)) {}

    std::filesystem::path folder_;
    std::chrono::sys_days day_;
    std::filesystem::path path_;
    Handle file_;
};

}  // namespace logging
