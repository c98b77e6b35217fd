#include "overlay/sim/simulator_folder.hpp"

namespace overlay::sim {

bool is_the_simulators(const std::filesystem::path& path) {
    for (std::filesystem::path folder = path; !folder.empty(); folder = folder.parent_path()) {
        std::error_code error;
        if (std::filesystem::exists(folder / marker_file, error))
            return true;
        if (folder == folder.parent_path())
            break;
    }
    return false;
}

}  // namespace overlay::sim
