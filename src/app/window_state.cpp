/*
 * Window states travel from a JSON file through a strict reader into a map in memory, and back.
 * The keeper loads the file once, when it is constructed; after that `restored` and `remember`
 * work on the map alone, and the disk changes only when `save` writes the whole map. The filter is
 * applied both on loading and on remembering, so a label it rejects is dropped from the file at
 * the next save.
 */
#include "app/window_state.hpp"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "json/json.hpp"

namespace app {

namespace {

constexpr std::string_view kept_window = "main";

// X11 keeps window sizes and positions in 16 bits; anything beyond is junk.
constexpr std::int64_t largest_size = 32767;
constexpr std::int64_t farthest_position = 32767;

// A file larger than this is not one the keeper wrote.
constexpr std::uintmax_t largest_file = 64 * 1024;

// The height of the strip along a window's top edge that must stay on a
// monitor, and how much of its width, for the window to be reachable.
constexpr int title_strip_height = 32;
constexpr int reachable_width = 64;

// Answers nothing for a missing member, a value that does not read as an integer, or one outside
// `low` to `high`, both ends included. The range is tested on 64 bits before the cast, so
// narrowing to int cannot change the number.
std::optional<int> read_int(const json::Value& entry, std::string_view name, std::int64_t low, std::int64_t high) {
    auto member = json::field(entry, name);
    if (!member)
        return std::nullopt;
    auto number = json::as_i64(**member);
    if (!number || *number < low || *number > high)
        return std::nullopt;
    return static_cast<int>(*number);
}

// Width and height are required, while the position and `maximized` may be absent. A member that
// is present but bad rejects the whole entry instead of falling back to a default.
std::optional<WindowState> read_entry(const json::Value& entry) {
    if (!entry.is_object())
        return std::nullopt;
    WindowState state;
    auto width = read_int(entry, "width", 1, largest_size);
    auto height = read_int(entry, "height", 1, largest_size);
    if (!width || !height)
        return std::nullopt;
    state.size = {*width, *height};

    // The coordinates count only as a pair: one without the other rejects the entry, and neither
    // leaves `position` unset.
    const bool has_x = entry.contains("x");
    const bool has_y = entry.contains("y");
    if (has_x != has_y)
        return std::nullopt;
    if (has_x) {
        auto x = read_int(entry, "x", -farthest_position, farthest_position);
        auto y = read_int(entry, "y", -farthest_position, farthest_position);
        if (!x || !y)
            return std::nullopt;
        state.position = Point{*x, *y};
    }

    if (entry.contains("maximized")) {
        auto maximized = json::as_bool(entry["maximized"]);
        if (!maximized)
            return std::nullopt;
        state.maximized = *maximized;
    }
    return state;
}

std::optional<std::string> read_small_file(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size > largest_file)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof())
        return std::nullopt;
    return std::move(text).str();
}

}  // namespace

bool keeps_window_state(std::string_view label) {
    return label == kept_window;
}

WindowStates read_window_states(std::string_view text) {
    WindowStates states;
    auto value = json::parse(text, json::Duplicates::keep_last);
    if (!value || !value->is_object())
        return states;
    for (const auto& [label, entry] : value->items())
        if (auto state = read_entry(entry))
            states.insert_or_assign(label, *state);
    return states;
}

std::string write_window_states(const WindowStates& states) {
    json::Writer writer(json::Style::pretty);
    writer.begin_object();
    for (const auto& [label, state] : states) {
        writer.key(label).begin_object();
        writer.key("width").value(state.size.width).key("height").value(state.size.height);
        if (state.position)
            writer.key("x").value(state.position->x).key("y").value(state.position->y);
        writer.key("maximized").value(state.maximized);
        writer.end_object();
    }
    writer.end_object();
    return writer.take() + "\n";
}

// Sizes are only ever raised, each side by itself: with a minimum of 1180 by 600, a stored 1000 by
// 700 becomes 1180 by 700.
WindowState fitted(WindowState state, const runtime::WindowOptions& options) {
    if (options.min_inner_size) {
        state.size.width = std::max(state.size.width, options.min_inner_size->width);
        state.size.height = std::max(state.size.height, options.min_inner_size->height);
    }
    return state;
}

bool reachable(Point position, runtime::Size size, std::span<const Area> monitors) {
    const int strip_left = position.x;
    const int strip_right = position.x + size.width;
    const int strip_top = position.y;
    const int strip_bottom = position.y + title_strip_height;
    // One monitor alone must pass; parts of the strip on two monitors are not added up. For a 1920
    // by 1080 monitor at 0, 0 and a window 1280 wide, x = 1856 leaves 64 and passes, while 1857
    // fails. The largest y is 1048, since 1048 + 32 = 1080.
    return std::ranges::any_of(monitors, [&](const Area& monitor) {
        const int left = std::max(strip_left, monitor.origin.x);
        const int right = std::min(strip_right, monitor.origin.x + monitor.size.width);
        const bool top_inside = strip_top >= monitor.origin.y && strip_bottom <= monitor.origin.y + monitor.size.height;
        // A window narrower than 64 must have its full width on the monitor, as it could never
        // show 64.
        return top_inside && right - left >= std::min(reachable_width, size.width);
    });
}

WindowStateKeeper::WindowStateKeeper(std::filesystem::path file, Filter filter)
    : file_(std::move(file)), filter_(std::move(filter)) {
    if (auto text = read_small_file(file_))
        for (auto& [label, state] : read_window_states(*text))
            if (keeps(label))
                states_.insert_or_assign(label, state);
}

// Calling an empty std::function throws, so it is tested first; without a filter no window is
// kept.
bool WindowStateKeeper::keeps(std::string_view label) const {
    return filter_ && filter_(label);
}

std::optional<WindowState> WindowStateKeeper::restored(const runtime::WindowOptions& options) const {
    if (!keeps(options.label))
        return std::nullopt;
    auto found = states_.find(options.label);
    if (found == states_.end())
        return std::nullopt;
    return fitted(found->second, options);
}

void WindowStateKeeper::remember(std::string_view label, const WindowState& state) {
    if (keeps(label))
        states_.insert_or_assign(std::string(label), state);
}

std::expected<void, std::string> WindowStateKeeper::save() const {
    const auto failure = [](const std::error_code& error) {
        return std::unexpected(fmt::format("the window state could not be written: {}", error.message()));
    };
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    if (error)
        return failure(error);

    // The temporary file lies in the same folder as the real one, so a rename is enough to replace
    // it, and a failure before that leaves the previous file untouched.
    std::filesystem::path temporary = file_;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return failure(std::error_code(errno, std::generic_category()));
        out << write_window_states(states_);
        // Flushing before the check brings out write errors that buffering would hide until the
        // stream closes, when the rename could no longer be held back.
        out.flush();
        if (!out)
            return failure(std::make_error_code(std::errc::io_error));
    }
    std::filesystem::rename(temporary, file_, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return failure(error);
    }
    return {};
}

}  // namespace app
