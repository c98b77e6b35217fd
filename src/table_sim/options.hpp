// The table simulator's command line: after "--table-sim" come pairs of an
// option's name and its value, read left to right, a later option replacing
// an earlier one, the first refusal ending the reading. Pure functions.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "sites/site_id.hpp"

namespace table_sim {

struct Options {
    std::filesystem::path folder;  // the work folder
    sites::SiteId site = sites::SiteId::pokerstars;
    std::optional<std::uint32_t> copy;
    std::optional<std::uint32_t> app;  // the process of the application that started it
    std::optional<std::string> page;   // another page to load in place of the app's own
    std::optional<std::pair<double, double>> at;  // the window's top-left corner, in points
    std::chrono::duration<double> every{5.0};  // the pause after each hand written
    double width = 997;  // the drawing area's width, in points
    bool wander = false;
    double scale = 1.0;
    bool side_panel = true;
    bool boxes = false;
};

// The smallest drawing area, in points.
inline constexpr double least_width = 474;
inline constexpr double least_height = 327;
// The shortest pause between hands, in seconds.
inline constexpr double least_every = 0.2;

// Reads the arguments after "--table-sim"; `environment_folder` is the value
// of TARSK_HUD_SIM (nothing when unset). The error is the message to print
// after "table_sim: ".
std::expected<Options, std::string> read_options(std::span<const std::string> args,
                                                 std::optional<std::string> environment_folder);

// A number in the standard decimal form (sign, digits, point, exponent), or
// "inf", "infinity" or "nan" in any case; nothing else, no blanks.
std::optional<double> read_number(std::string_view text);

// The drawing area's height for a width, in the table's proportions 792 : 546,
// rounded half away from zero.
double height_for(double width);

}  // namespace table_sim
