#include "platform/proc_processes.hpp"

#include <cstdint>
#include <string>
#include <system_error>

#include "sites/pokerstars/search_roots.hpp"
#include "sites/wine/program.hpp"
#include "support/files.hpp"
#include "text/text.hpp"

namespace platform {

namespace {

// The process number an entry of /proc names; nothing for other entries.
std::optional<std::int32_t> process_number(const std::filesystem::path& entry) {
    std::string name = entry.filename().native();
    if (name.starts_with('+'))
        return std::nullopt;
    auto number = text::parse_uint<std::uint32_t>(name);
    if (!number || *number > static_cast<std::uint32_t>(INT32_MAX))
        return std::nullopt;
    return static_cast<std::int32_t>(*number);
}

// The NUL-separated entries of a /proc file (cmdline, environ); nothing when
// it cannot be read (another user's process).
std::optional<std::vector<std::string>> entries_of_file(const std::filesystem::path& file) {
    std::vector<std::string> entries;
    auto content = support::files::read_file(file);
    if (!content)
        return std::nullopt;
    std::string_view rest = *content;
    while (!rest.empty()) {
        auto end = rest.find('\0');
        entries.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return entries;
}

}  // namespace

ProcProcesses::ProcProcesses(std::filesystem::path proc, KnownPrefixes known_prefixes)
    : proc_(std::move(proc)), known_prefixes_(std::move(known_prefixes)) {
    if (!known_prefixes_)
        known_prefixes_ = [] { return sites::pokerstars::SearchRoots::for_this_machine().prefixes; };
}

std::optional<std::vector<std::filesystem::path>> ProcProcesses::running_executables() const {
    std::error_code error;
    std::filesystem::directory_iterator listing(proc_, error);
    if (error)
        return std::nullopt;
    bool any_process = false;
    std::vector<std::filesystem::path> executables;
    for (auto end = std::filesystem::directory_iterator(); listing != end; listing.increment(error)) {
        auto process = process_number(listing->path());
        if (!process)
            continue;
        any_process = true;
        if (auto executable = executable_of(*process))
            executables.push_back(std::move(*executable));
    }
    if (error || !any_process)
        return std::nullopt;
    return executables;
}

std::optional<std::filesystem::path> ProcProcesses::executable_of(std::int32_t process) const {
    if (process <= 0)
        return std::nullopt;
    std::error_code error;
    auto executable = std::filesystem::read_symlink(proc_ / std::to_string(process) / "exe", error);
    if (error || executable.empty() || !text::is_valid_utf8(executable.native()))
        return std::nullopt;
    if (sites::wine::is_loader(executable))
        if (auto program = program_under_wine(process))
            return program;
    return executable;
}

std::optional<std::filesystem::path> ProcProcesses::program_under_wine(std::int32_t process) const {
    const std::filesystem::path folder = proc_ / std::to_string(process);
    auto arguments = entries_of_file(folder / "cmdline");
    if (!arguments)
        return std::nullopt;
    // The process's own WINEPREFIX (or its HOME's ".wine") when its
    // environment can be read; else the prefixes found on this machine, then
    // this user's ".wine", in which the program is looked for.
    std::vector<std::filesystem::path> prefixes;
    if (auto environment = entries_of_file(folder / "environ"))
        if (auto prefix = sites::wine::prefix_of(*environment))
            prefixes.push_back(std::move(*prefix));
    if (prefixes.empty()) {
        prefixes = known_prefixes_();
        if (auto home = sites::pokerstars::home_folder())
            prefixes.push_back(*home / ".wine");
    }
    auto program = sites::wine::program_of(*arguments, prefixes);
    if (!program)
        return std::nullopt;
    // Named by where it really is, as the prefixes found are.
    std::error_code error;
    auto real = std::filesystem::weakly_canonical(*program, error);
    if (!error)
        program = std::move(real);
    if (!text::is_valid_utf8(program->native()))
        return std::nullopt;
    return program;
}

}  // namespace platform
