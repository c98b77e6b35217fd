#include "overlay/sim/started.hpp"

#include <shared_mutex>
#include <system_error>

#include <nlohmann/json.hpp>

#include "json/json.hpp"
#include "support/files.hpp"

namespace overlay::sim {

namespace {

std::shared_mutex running_mutex;
std::optional<Running> running_now;

bool is_folder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

}  // namespace

void set_running(std::optional<Running> running) {
    std::unique_lock lock(running_mutex);
    running_now = std::move(running);
}

std::optional<Running> started() {
    std::shared_lock lock(running_mutex);
    return running_now;
}

std::vector<std::pair<sites::SiteId, std::filesystem::path>> hand_history_folders(const std::filesystem::path& folder) {
    std::vector<std::pair<sites::SiteId, std::filesystem::path>> folders;
    if (auto pokerstars = folder / "HandHistory"; is_folder(pokerstars))
        folders.emplace_back(sites::SiteId::pokerstars, pokerstars);
    if (auto winamax = folder / "WinamaxHistory"; is_folder(winamax))
        folders.emplace_back(sites::SiteId::winamax, winamax);
    if (folders.empty())
        folders.emplace_back(sites::SiteId::pokerstars, folder / "HandHistory");
    return folders;
}

std::map<std::uint64_t, std::string> titles_in(std::string_view text) {
    std::map<std::uint64_t, std::string> found;
    auto document = json::parse(text);
    if (!document)
        return found;
    auto windows = json::field(*document, "windows");
    if (!windows || !(*windows)->is_array())
        return found;
    for (const auto& window : **windows) {
        auto id = json::field(window, "id");
        auto title = json::field(window, "title");
        if (!id || !title)
            continue;
        auto number = json::as_u64(**id);
        auto text_value = json::as_string(**title);
        if (number && text_value)
            found.insert_or_assign(*number, std::move(*text_value));
    }
    return found;
}

std::map<std::uint64_t, std::string> titles(const std::filesystem::path& folder) {
    std::map<std::uint64_t, std::string> found;
    std::error_code error;
    std::filesystem::directory_iterator listing(folder / "windows", error);
    if (error)
        return found;
    for (auto end = std::filesystem::directory_iterator(); listing != end; listing.increment(error)) {
        auto content = support::files::read_file(listing->path());
        if (!content)
            continue;
        for (auto& [number, title] : titles_in(*content))
            found.insert_or_assign(number, std::move(title));
        if (error)
            break;
    }
    return found;
}

}  // namespace overlay::sim
