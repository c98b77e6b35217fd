// Where the application keeps its files: the per-application log, config and
// data folders, resolved through the platform. Resolving does not create the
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
};

}  // namespace app
