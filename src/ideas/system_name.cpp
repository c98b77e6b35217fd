/*
 * Builds the one text that names the running system and keeps it for the life of the process. The
 * first call of os_name runs computed, which takes name and version from /etc/os-release through
 * os_release and joins them with system_name. When that yields no name, the kernel's own name from
 * uname stands in, and a fixed word is the last resort.
 */
#include "ideas/system_name.hpp"

#include <sys/utsname.h>

#include <fmt/format.h>

#include "support/files.hpp"
#include "text/text.hpp"

namespace ideas {

namespace {

// A value of os-release: unquoted, or in double or single quotes with
// backslash escapes inside double quotes.
std::string unquote(std::string_view value) {
    // A lone quote is front and back at once; without the size check, size() - 2 would wrap
    // around.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        const char quote = value.front();
        value = value.substr(1, value.size() - 2);
        std::string out;
        for (std::size_t at = 0; at < value.size(); ++at) {
            // Inside double quotes, a\"b becomes a"b. A backslash with nothing after it is kept,
            // as is every backslash in single quotes.
            if (quote == '"' && value[at] == '\\' && at + 1 < value.size())
                ++at;
            out += value[at];
        }
        return out;
    }
    return std::string(value);
}

std::string computed() {
    if (auto text = support::files::read_file("/etc/os-release", 65'536)) {
        auto [name, version] = os_release(*text);
        if (!name.empty())
            return system_name(name, version);
    }
    utsname system{};
    if (uname(&system) == 0)
        return system.sysname;
    return "Linux";
}

}  // namespace

std::string system_name(std::string_view kind, const OsVersion& version) {
    if (std::holds_alternative<std::monostate>(version))
        return std::string(kind);
    if (const auto* numeric = std::get_if<NumericVersion>(&version)) {
        if (kind == "macOS")
            return numeric->patch == 0 ? fmt::format("macOS {}.{}", numeric->major, numeric->minor)
                                       : fmt::format("macOS {}.{}.{}", numeric->major, numeric->minor, numeric->patch);
        // Windows 11 still reports 10.0, so the build number decides: 10.0.22631 gives "Windows 11
        // (22631)", 10.0.19045 "Windows 10 (19045)".
        if (kind == "Windows" && numeric->major == 10 && numeric->minor == 0)
            return fmt::format("Windows {} ({})", numeric->patch >= 22000 ? 11 : 10, numeric->patch);
        return fmt::format("{} {}.{}.{}", kind, numeric->major, numeric->minor, numeric->patch);
    }
    return fmt::format("{} {}", kind, std::get<std::string>(version));
}

std::pair<std::string, OsVersion> os_release(std::string_view text) {
    std::string name;
    OsVersion version;
    for (std::string_view line : text::split_lines(text)) {
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = line.substr(0, equals);
        std::string value = unquote(text::trim(line.substr(equals + 1)));
        // A repeated key overrides the earlier one. An empty VERSION_ID is skipped, so system_name
        // returns the bare name without a trailing space.
        if (key == "NAME")
            name = std::move(value);
        else if (key == "VERSION_ID" && !value.empty())
            version = std::move(value);
    }
    return {name, version};
}

const std::string& os_name() {
    static const std::string name = computed();
    return name;
}

}  // namespace ideas
