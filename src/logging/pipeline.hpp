// The log pipeline built from explicit settings: a level filter, the daily
// file behind its background writer, and the console. `logging::init` builds
// one from the environment and installs it as the process's logger; tests
// build their own without installing. A built pipeline is immutable and safe
// to use from any thread.
#pragma once

#include <chrono>
#include <cstdio>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "logging/background_writer.hpp"
#include "logging/filter.hpp"
#include "logging/line_format.hpp"
#include "logging/log.hpp"

namespace logging {

using Clock = std::function<TimePoint()>;

// Receives each problem met while setting up, as one line without line feed.
using Complain = std::function<void(std::string_view)>;

// The filter used when none is given or the given one does not parse.
inline constexpr std::string_view default_filter = "info";

// Writes a problem line to standard error.
void complain_on_stderr(std::string_view line);

struct Settings {
    std::string filter_text{default_filter};
    std::optional<std::filesystem::path> folder;  // nothing: no log file
    std::FILE* console = nullptr;                 // nothing: no console output
    bool colour = false;                          // colour codes on the console
    Clock clock = [] { return std::chrono::system_clock::now(); };
    Complain complain = complain_on_stderr;
};

class Pipeline {
public:
    Pipeline(Filter filter, std::shared_ptr<BackgroundWriter> file, std::FILE* console, bool colour, Clock clock)
        : filter_(std::move(filter)), file_(std::move(file)), console_(console), colour_(colour),
          clock_(std::move(clock)) {}

    // Whether an event of this level and target passes the filter.
    bool allows(Level level, std::string_view target) const { return filter_.allows(level, target); }

    // Writes an event that passed the filter to the file and the console.
    void write(const Event& event) const;

    // Waits at most `timeout` until the file holds what was written so far;
    // whether it does (true when there is no file).
    bool flush_for(std::chrono::milliseconds timeout) const;

private:
    Filter filter_;
    std::shared_ptr<BackgroundWriter> file_;
    std::FILE* console_;
    bool colour_;
    Clock clock_;
};

struct Built {
    std::shared_ptr<Pipeline> pipeline;
    Guard guard;  // empty when no log file could be opened
};

// The pipeline the settings describe. Never fails: a filter that does not
// parse becomes "info" and a folder that cannot be opened gives no file, each
// told through `settings.complain`.
Built build(Settings settings);

// Makes `pipeline` the process's logger for good; the cause when one was
// installed already (that one stays).
std::expected<void, std::string> install(std::shared_ptr<Pipeline> pipeline);

// The process's logger; nothing before a pipeline was installed.
const Pipeline* installed_pipeline();

}  // namespace logging
