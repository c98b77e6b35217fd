/*
 * Keeps two records of the running simulator: the child handle inside Started, and a process-wide
 * copy of its folder and process number. Both ways of stopping take the child out under the
 * object's mutex and then go through stop_child, which ends the process, clears the process-wide
 * record and deletes the folder. The rest finds the hand-history folders and reads and writes the
 * window lists, where read_windows does the checking for titles_in and titles.
 */
#include "overlay/sim/started.hpp"

#include <shared_mutex>
#include <system_error>

#include <nlohmann/json.hpp>

#include "json/json.hpp"
#include "overlay/sim/simulator_folder.hpp"
#include "support/files.hpp"

namespace overlay::sim {

namespace {

std::shared_mutex running_mutex;
std::optional<Running> running_now;

bool is_folder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// Kills and reaps `child` (when there is one), then forgets the running
// simulator and deletes its work folder while the marker is in it.
void stop_child(std::shared_ptr<ChildHandle> child) {
    // The child must be gone before its folder is deleted, or it could still write there. The lock
    // ends with this block, before the reset below, since that may destroy the handle and the
    // mutex in it.
    if (child) {
        std::lock_guard lock(child->mutex);
        child->process.kill_and_wait();
    }
    child.reset();
    // Taking the record first means that started() no longer hands out the folder while it is
    // being deleted. Without the marker the record is still forgotten, but the folder stays.
    if (auto running = take_running(); running && holds_the_marker(running->folder)) {
        std::error_code ignored;
        std::filesystem::remove_all(running->folder, ignored);
    }
}

}  // namespace

bool Started::holds_a_child() {
    std::lock_guard lock(mutex_);
    return child_ != nullptr;
}

void Started::hold(std::shared_ptr<ChildHandle> child) {
    // Declared outside the locked block so that the earlier handle is released only after the
    // mutex is free.
    std::shared_ptr<ChildHandle> before;
    {
        std::lock_guard lock(mutex_);
        before = std::exchange(child_, std::move(child));
    }
}

void Started::stop() {
    std::shared_ptr<ChildHandle> child;
    {
        std::lock_guard lock(mutex_);
        // Moved out under the lock, so a second stop finds no child to kill, and the wait for the
        // process runs without blocking holds_a_child.
        child = std::move(child_);
        child_.reset();
    }
    stop_child(std::move(child));
}

bool Started::stop_if_own(const ChildHandle* own) {
    std::shared_ptr<ChildHandle> child;
    {
        std::lock_guard lock(mutex_);
        // Compares addresses only and never reads through `own`. With no child held the call goes
        // on, so the record and the folder are still cleared.
        if (child_ && child_.get() != own)
            return false;
        child = std::move(child_);
        child_.reset();
    }
    stop_child(std::move(child));
    return true;
}

void set_running(std::optional<Running> running) {
    std::unique_lock lock(running_mutex);
    running_now = std::move(running);
}

std::optional<Running> started() {
    std::shared_lock lock(running_mutex);
    return running_now;
}

std::optional<Running> take_running() {
    std::unique_lock lock(running_mutex);
    // Reading and clearing under one exclusive lock lets only one of two concurrent callers
    // receive the record.
    return std::exchange(running_now, std::nullopt);
}

std::vector<std::pair<sites::SiteId, std::filesystem::path>> hand_history_folders(const std::filesystem::path& folder) {
    std::vector<std::pair<sites::SiteId, std::filesystem::path>> folders;
    if (auto pokerstars = folder / "HandHistory"; is_folder(pokerstars))
        folders.emplace_back(sites::SiteId::pokerstars, pokerstars);
    if (auto winamax = folder / "WinamaxHistory"; is_folder(winamax))
        folders.emplace_back(sites::SiteId::winamax, winamax);
    // The result is never empty, but this fallback path need not exist yet, so callers must cope
    // with a missing folder.
    if (folders.empty())
        folders.emplace_back(sites::SiteId::pokerstars, folder / "HandHistory");
    return folders;
}

std::expected<SimulatorWindows, std::string> read_windows(std::string_view text) {
    auto document = json::parse(text, json::Duplicates::refuse);
    if (!document)
        return std::unexpected(document.error().text());
    auto windows = json::field(*document, "windows");
    if (!windows)
        return std::unexpected(windows.error().text());
    if (!(*windows)->is_array())
        return std::unexpected(json::invalid_type(**windows, "a sequence").message);
    SimulatorWindows read;
    for (const auto& window : **windows) {
        auto id = json::field(window, "id");
        if (!id)
            return std::unexpected(id.error().text());
        auto number = json::as_u64(**id);
        if (!number)
            return std::unexpected(number.error().text());
        auto title = json::field(window, "title");
        if (!title)
            return std::unexpected(title.error().text());
        auto title_text = json::as_string(**title);
        if (!title_text)
            return std::unexpected(title_text.error().text());
        read.windows.push_back({*number, std::move(*title_text)});
    }
    return read;
}

std::string write_windows(const SimulatorWindows& windows) {
    json::Writer out;
    out.begin_object().key("windows").begin_array();
    for (const auto& window : windows.windows)
        out.begin_object().key("id").value(window.id).key("title").value(window.title).end_object();
    out.end_array().end_object();
    return out.take();
}

std::map<std::uint64_t, std::string> titles_in(std::string_view text) {
    std::map<std::uint64_t, std::string> found;
    auto read = read_windows(text);
    if (!read)
        return found;
    // When one list repeats an id, its last title wins.
    for (auto& window : read->windows)
        found.insert_or_assign(window.id, std::move(window.title));
    return found;
}

std::map<std::uint64_t, std::string> titles(const std::filesystem::path& folder) {
    std::map<std::uint64_t, std::string> found;
    std::error_code error;
    std::filesystem::directory_iterator listing(folder / "windows", error);
    if (error)
        return found;
    // Files are read whatever their name, in an order the standard leaves open, so which title
    // wins a number found in two files is not fixed. A listing error ends the loop and keeps the
    // titles found so far.
    for (auto end = std::filesystem::directory_iterator(); listing != end; listing.increment(error)) {
        auto content = support::files::read_file(listing->path());
        if (content)
            for (auto& [number, title] : titles_in(*content))
                found.insert_or_assign(number, std::move(title));
        if (error)
            break;
    }
    return found;
}

}  // namespace overlay::sim
