// The application's updater: where the release manifest is, which key signs
// the packages, and the three steps of an update (check, download with its
// signature checked, install). Built from its configuration for each use;
// every step is a blocking call meant for a worker thread, and an Updater
// may be used from several threads at once.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "updater/manifest.hpp"
#include "updater/minisign.hpp"

namespace updater {

struct Config {
    std::string endpoint;  // the manifest's address; empty when the build publishes no updates
    std::string pubkey;    // Base64 of the minisign public-key file
    std::string current_version;
    std::string platform;            // the manifest's platform key
    std::filesystem::path program;   // what an install replaces
};

// A failed check. `not_found` when no valid release manifest could be had
// at all (none published, or no address to ask).
struct CheckError {
    bool not_found = false;
    std::string text;
};

using Package = std::shared_ptr<const std::vector<std::uint8_t>>;

// Each received chunk's length and the package's total length, when known.
using Progress = std::function<void(std::uint64_t chunk, std::optional<std::uint64_t> total)>;

class Updater {
public:
    // An updater for `config`; an error when its key or address does not read.
    static std::expected<Updater, std::string> build(Config config);

    // The release newer than the running version, or none.
    std::expected<std::optional<Release>, CheckError> check() const;

    // The package of `release`, its signature verified; `progress` hears every chunk.
    std::expected<Package, std::string> download(const Release& release, const Progress& progress) const;

    // Replaces the program with `package`.
    std::expected<void, std::string> install(std::span<const std::uint8_t> package) const;

    const Config& config() const { return config_; }

private:
    Updater(Config config, std::optional<minisign::PublicKey> key) : config_(std::move(config)), key_(key) {}

    Config config_;
    std::optional<minisign::PublicKey> key_;  // none without an endpoint
};

}  // namespace updater
