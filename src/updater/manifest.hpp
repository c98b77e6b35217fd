// The release manifest ("latest.json") that the update service publishes: the
// newest version, its notes and, per platform ("linux-x86_64"), the address of
// its package and the package's minisign signature; beside them any keys of
// the publisher's own, such as "minimumVersion", kept in the whole JSON. The
// reader is strict about what it uses and skips what it does not. Pure
// functions, safe from any thread.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.hpp"

namespace updater {

struct Release {
    std::string version;             // as the manifest states it
    std::string current_version;     // the running application's
    std::optional<std::string> notes;
    std::string url;                 // of this platform's package
    std::string signature;           // Base64 of the package's minisign signature file
    json::Value manifest;            // the whole manifest
};

// The platform's key among the manifest's "platforms": "linux-" and the processor's name.
std::string platform_key();

// The release `text` describes for the platform `platform`, with
// `current_version` set; an error saying what does not read.
std::expected<Release, std::string> read_manifest(std::string_view text, std::string_view platform,
                                                  std::string_view current_version);

}  // namespace updater
