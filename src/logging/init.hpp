// Start-up of the back end's log pipeline: the filter from TARSK_HUD_LOG, the
// daily file in the log folder, the console (off in a release build) and the
// crash hook. Called once on the main thread before anything else logs; the
// returned guard is kept until the application exits.
#pragma once

#include <filesystem>
#include <string>

#include "logging/background_writer.hpp"
#include "logging/pipeline.hpp"

namespace logging {

inline constexpr const char* filter_variable = "TARSK_HUD_LOG";
inline constexpr const char* no_colour_variable = "NO_COLOR";

// Builds the pipeline from the environment and installs it with the crash
// hook; returns the guard of the log file (empty when none could be opened).
// Never fails: every problem is told on standard error.
Guard init(const std::filesystem::path& folder);

// The same from explicit settings.
Guard init(Settings settings);

// The settings init(folder) uses: the process's environment and build type.
Settings settings_from_environment(const std::filesystem::path& folder);

// The filter text for a value of TARSK_HUD_LOG: "info" when unset (null) or
// not valid UTF-8, else the value itself (the empty text lets nothing pass).
std::string filter_text_from(const char* value);

// Whether the console gets colour for a value of NO_COLOR: yes unless it is
// set to a non-empty text.
bool colour_wanted(const char* no_colour);

}  // namespace logging
