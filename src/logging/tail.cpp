/*
 * Picks one log file out of a folder, reads it whole and slides a window of lines over it,
 * dropping private ones on the way. A folder without a matching file, or a file that cannot be
 * read or is not valid UTF-8, gives an empty string instead of an error.
 */
#include "logging/tail.hpp"

#include <algorithm>
#include <array>
#include <deque>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "text/text.hpp"

namespace logging {
namespace {

constexpr std::string_view name_prefix = "tarsk-hud";
constexpr std::string_view name_suffix = "log";
constexpr std::size_t shortest_name = 8;

// Lines that name the target "local_only" or may quote the user's hands.
constexpr std::array<std::string_view, 6> private_markers{
    " local_only: ",
    "The parser refused a hand site=GgPoker ",
    "The parser refused a hand site=Winamax ",
    "A stored hand no longer parses reason=",
    "An all-in's stored hand no longer parses, kept at its net reason=",
    "Could not read a tournament summary reason=",
};

bool is_log_file_name(const std::string& name) {
    return name.size() > shortest_name && name.starts_with(name_prefix) && name.ends_with(name_suffix) &&
           text::is_valid_utf8(name);
}

std::optional<std::filesystem::path> newest_log_file(const std::filesystem::path& folder) {
    std::error_code error;
    std::optional<std::filesystem::path> newest;
    // An error on opening or advancing ends the walk; a file found before it is still returned.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::filesystem::path& path = it->path();
        // The candidates share one folder, so the greatest file name wins, whatever the
        // modification times.
        if (is_log_file_name(path.filename().string()) && (!newest || path > *newest))
            newest = path;
    }
    return newest;
}

std::optional<std::string> read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad() || !text::is_valid_utf8(content))
        return std::nullopt;
    return content;
}

bool is_private(std::string_view line) {
    return std::ranges::any_of(private_markers, [&](std::string_view marker) { return line.contains(marker); });
}

}  // namespace

std::string tail(const std::filesystem::path& folder, std::size_t count) {
    auto path = newest_log_file(folder);
    if (!path)
        return {};
    auto content = read_text(*path);
    if (!content)
        return {};

    // These views point into content, which must stay alive and unchanged until the join.
    std::deque<std::string_view> kept;
    text::LineReader lines(*content);
    while (auto line = lines.next()) {
        // Skipped before counting: with count 2, the lines a, private, b give a and b.
        if (is_private(*line))
            continue;
        kept.push_back(*line);
        // With count 0 a line is dropped as soon as it is added.
        if (kept.size() > count)
            kept.pop_front();
    }

    return fmt::format("{}", fmt::join(kept, "\n"));
}

}  // namespace logging
