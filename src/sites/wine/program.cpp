#include "sites/wine/program.hpp"

#include <algorithm>
#include <array>

#include "sites/folder_reads.hpp"
#include "sites/path_components.hpp"
#include "sites/wine/unix_path.hpp"
#include "text/text.hpp"

namespace sites::wine {

namespace {

bool names_a_program(std::string_view argument) {
    return text::lower(argument).ends_with(".exe");
}

std::optional<std::string_view> variable(const std::vector<std::string>& environment, std::string_view name) {
    for (const auto& entry : environment)
        if (entry.size() > name.size() && entry.starts_with(name) && entry[name.size()] == '=')
            return std::string_view(entry).substr(name.size() + 1);
    return std::nullopt;
}

}  // namespace

bool is_loader(const std::filesystem::path& executable) {
    constexpr std::array<std::string_view, 4> loaders = {"wine", "wine64", "wine-preloader", "wine64-preloader"};
    const std::string name = executable.filename().string();
    return std::ranges::find(loaders, name) != loaders.end();
}

std::optional<std::filesystem::path> program_of(const std::vector<std::string>& arguments,
                                                const std::filesystem::path& prefix) {
    for (const auto& argument : arguments) {
        if (!names_a_program(argument))
            continue;
        if (argument.starts_with('/'))
            return std::filesystem::path(argument);
        if (auto mapped = unix_path(prefix, argument))
            return mapped;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> prefix_of(const std::vector<std::string>& environment) {
    if (auto prefix = variable(environment, "WINEPREFIX"); prefix && !prefix->empty())
        return std::filesystem::path(*prefix);
    if (auto home = variable(environment, "HOME"); home && !home->empty())
        return std::filesystem::path(*home) / ".wine";
    return std::nullopt;
}

bool holds_program_named(const std::filesystem::path& folder, const std::vector<std::string_view>& names) {
    for (const auto& entry : entries_of(folder)) {
        std::string lowered = text::lower(name_text(entry));
        if (!lowered.ends_with(".exe"))
            continue;
        for (auto name : names)
            if (lowered.starts_with(name))
                return true;
    }
    return false;
}

}  // namespace sites::wine
