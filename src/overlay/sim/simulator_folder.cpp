/*
 * Recognises the simulator's work folder by a marker file, looked for in a path and its ancestors,
 * and creates that marker and names the window-list files.
 */
#include "overlay/sim/simulator_folder.hpp"

#include <string>

#include "support/files.hpp"

namespace overlay::sim {

bool holds_the_marker(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_regular_file(folder / marker_file, error);
}

bool is_the_simulators(const std::filesystem::path& path) {
    for (std::filesystem::path folder = path; !folder.empty(); folder = folder.parent_path()) {
        if (holds_the_marker(folder))
            return true;
        // A root folder is its own parent, so without this check an absolute path would loop
        // forever; a relative path ends when its parent becomes empty.
        if (folder == folder.parent_path())
            break;
    }
    return false;
}

std::expected<void, std::error_code> mark(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return std::unexpected(error);
    return support::files::write_synced(folder / marker_file, marker_text);
}

std::filesystem::path windows_file(const std::filesystem::path& folder, std::uint32_t process) {
    return folder / "windows" / (std::to_string(process) + ".json");
}

}  // namespace overlay::sim
