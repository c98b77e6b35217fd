// The web front-end embedded in the executable: every file of the front-end
// build, each stored as one Brotli stream under its path ("/index.html",
// "/assets/main-Cz71T-Xx.js"), with its media type, plus the hash sources of
// its scripts for the content security policy. The table is fixed data made
// at build time; reading decompresses afresh on every call and keeps no copy.
// Safe from any thread.
#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace app {

struct Asset {
    std::string_view key;   // the path below the build folder, with a leading "/"
    std::string_view mime;  // media type sent with it
    std::span<const unsigned char> compressed;  // one Brotli stream
};

struct AssetTable {
    std::span<const Asset> assets;  // sorted by key, byte order
    // "'sha256-<base64>'" of every script's uncompressed bytes.
    std::span<const std::string_view> script_hashes;

    // The asset stored under exactly `key` (bytes and case), or null.
    const Asset* find(std::string_view key) const;

    // The decompressed bytes of `key`; nothing when it is missing or its
    // stream does not decompress.
    std::optional<std::string> read(std::string_view key) const;
};

// The table built into this executable from the front-end build.
const AssetTable& embedded_assets();

// Decompresses one Brotli stream; nothing when the stream is damaged.
std::optional<std::string> decompress(std::span<const unsigned char> compressed);

// An asset found for a request, ready to send.
struct ServedAsset {
    std::string key;
    std::string_view mime;
    std::string bytes;
    // The policy header's text; set for HTML pages only.
    std::optional<std::string> content_security_policy;
};

// The key a request path asks for: one trailing "/" dropped, percent-decoded
// (invalid UTF-8 replaced), "/" in front; "/index.html" for an empty path.
std::string request_key(std::string_view path);

// Finds what a request for `path` (without its query) gets: the asset under
// its key, else the path with ".html", with "/index.html", and last
// "/index.html" itself. An error when nothing is found.
std::expected<ServedAsset, std::string> serve(const AssetTable& table, std::string_view path);

}  // namespace app
