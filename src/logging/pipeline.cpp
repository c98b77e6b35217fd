/*
 * Turns settings into a working log pipeline and sends events through it. Setup reads the filter,
 * opens the log file if a folder is given, and shares one background writer between the pipeline
 * and the returned guard. A bad filter or folder is told to the complain callback, and setup goes
 * on with the default filter or without a file.
 */
#include "logging/pipeline.hpp"

#include <fmt/format.h>

namespace logging {

void complain_on_stderr(std::string_view line) {
    fmt::print(stderr, "{}\n", line);
}

void Pipeline::write(const Event& event) const {
    if (!file_ && console_ == nullptr)
        return;
    // Read once, so the console and the file show the same time for an event.
    TimePoint time = clock_();
    std::string line = format_line(event, time) + '\n';
    if (console_ != nullptr) {
        std::string shown = colour_ ? format_line(event, time, true) + '\n' : line;
        std::fwrite(shown.data(), 1, shown.size(), console_);
    }
    if (file_)
        file_->send(std::move(line), time);
}

bool Pipeline::flush_for(std::chrono::milliseconds timeout) const {
    return !file_ || file_->flush_for(timeout);
}

namespace {

Filter read_filter(std::string_view text, const Complain& complain) {
    auto filter = Filter::parse(text);
    if (filter)
        return std::move(*filter);
    complain(fmt::format("Could not read the log level {}: {}. Using {}.", logging::quoted(text), filter.error(),
                         default_filter));
    // Dereferenced unchecked, so default_filter must stay a text that Filter::parse accepts.
    return *Filter::parse(default_filter);
}

std::shared_ptr<BackgroundWriter> open_file(const std::filesystem::path& folder, TimePoint now,
                                            const Complain& complain) {
    auto file = DailyFile::open(folder, now);
    if (!file) {
        complain(fmt::format("Could not open a log file in {}: {}", folder.string(), file.error()));
        return nullptr;
    }
    return std::make_shared<BackgroundWriter>(std::move(*file));
}

}  // namespace

Built build(Settings settings) {
    Filter filter = read_filter(settings.filter_text, settings.complain);
    std::shared_ptr<BackgroundWriter> file;
    if (settings.folder)
        file = open_file(*settings.folder, settings.clock(), settings.complain);
    // The clock is moved away here, so opening the file, which calls it, has to come first.
    auto pipeline = std::make_shared<Pipeline>(std::move(filter), file, settings.console, settings.colour,
                                               std::move(settings.clock));
    return Built{std::move(pipeline), Guard(std::move(file))};
}

}  // namespace logging
