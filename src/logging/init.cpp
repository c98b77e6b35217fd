/*
 * Gathers the settings from the environment, builds the pipeline from them, installs it
 * process-wide and then sets the crash hook. A second call leaves the first pipeline in place and
 * returns an empty guard.
 */
#include "logging/init.hpp"

#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

#include "logging/panic.hpp"
#include "text/text.hpp"

namespace logging {

std::string filter_text_from(const char* value) {
    if (value == nullptr || !text::is_valid_utf8(value))
        return std::string(default_filter);
    return value;
}

bool colour_wanted(const char* no_colour) {
    return no_colour == nullptr || no_colour[0] == '\0';
}

Settings settings_from_environment(const std::filesystem::path& folder) {
    Settings settings;
    settings.filter_text = filter_text_from(std::getenv(filter_variable));
    settings.folder = folder;
#ifdef NDEBUG
    // A release build writes only to the file.
    settings.console = nullptr;
#else
    settings.console = stderr;
#endif
    settings.colour = colour_wanted(std::getenv(no_colour_variable));
    return settings;
}

Guard init(const std::filesystem::path& folder) {
    return init(settings_from_environment(folder));
}

Guard init(Settings settings) {
    // Copied out before the settings are moved into build, since it is still needed if installing
    // fails.
    Complain complain = settings.complain;
    Built built = build(std::move(settings));
    auto installed = install(std::move(built.pipeline));
    if (!installed) {
        complain(fmt::format("Could not start logging: {}", installed.error()));
        // The new file writer would never get a line; the earlier one keeps going.
        built.guard = Guard{};
    }
    // Runs even when installing failed; repeating it is harmless because the hook does not record
    // itself as the handler it replaced.
    install_panic_hook();
    return std::move(built.guard);
}

}  // namespace logging
