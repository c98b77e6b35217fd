// Where the application keeps its files: the per-application log, config,
// data and cache folders, resolved through the platform. Resolving does not create the
// folder. Implementations are safe from any thread.
#pragma once

#include <expected>
#include <filesystem>
#include <string>

namespace app {

class Folders {
public:
    virtual ~Folders() = default;
    virtual std::expected<std::filesystem::path, std::string> log_folder() const = 0;
    virtual std::expected<std::filesystem::path, std::string> config_folder() const = 0;
    virtual std::expected<std::filesystem::path, std::string> data_folder() const = 0;
    // Files that may be lost, such as a video being recorded.
    virtual std::expected<std::filesystem::path, std::string> cache_folder() const {
        return std::unexpected(std::string("this computer keeps no cache folder"));
    }
};

}  // namespace app
