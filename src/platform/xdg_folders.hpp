// The application's folders on Linux, after the XDG base directory rules:
// config in $XDG_CONFIG_HOME (else ~/.config), data in $XDG_DATA_HOME (else
// ~/.local/share), logs in $XDG_STATE_HOME (else ~/.local/state) under
// "logs", the cache in $XDG_CACHE_HOME (else ~/.cache), each in a folder named after the application's identifier. A
// relative XDG value is ignored, as the rules say. Safe from any thread.
#pragma once

#include <functional>

#include "app/folders.hpp"

namespace platform {

class XdgFolders : public app::Folders {
public:
    // Reads the environment through `lookup` (the process's by default).
    using Lookup = std::function<const char*(const char* name)>;
    explicit XdgFolders(Lookup lookup = nullptr);

    std::expected<std::filesystem::path, std::string> log_folder() const override;
    std::expected<std::filesystem::path, std::string> config_folder() const override;
    std::expected<std::filesystem::path, std::string> data_folder() const override;
    std::expected<std::filesystem::path, std::string> cache_folder() const override;

private:
    // The base folder from `variable`, else the home folder joined with `fallback`.
    std::expected<std::filesystem::path, std::string> base(const char* variable, const char* fallback) const;

    Lookup lookup_;
};

}  // namespace platform
