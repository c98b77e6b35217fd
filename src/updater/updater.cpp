/*
 * Carries out the steps of an update, with get as the shared download helper. build reads the key,
 * check fetches the manifest and compares versions, download collects a package and verifies it,
 * and install passes bytes on to install_program. An Updater keeps just its configuration and key,
 * so the caller carries the Release from check to download and the Package from there to install.
 * The signature is checked in download, which is why install expects the bytes that download
 * returned.
 */
#include "updater/updater.hpp"

#include <fmt/format.h>

#include "http/client.hpp"
#include "support/try.hpp"
#include "updater/install.hpp"
#include "updater/version.hpp"

namespace updater {

namespace {

using namespace std::chrono_literals;

struct Limits {
    std::uint64_t bytes = 0;  // the longest answer taken
    std::chrono::milliseconds total{0};
};

constexpr Limits manifest_limits{1024 * 1024, 30s};
constexpr Limits package_limits{512ull * 1024 * 1024, 30min};
constexpr int not_found_status = 404;

// A GET of the updater: HTTPS only (plain HTTP to a loopback host for tests),
// redirects followed over HTTPS alone, the bytes counted as they come.
std::expected<int, std::string> get(const std::string& url, const Limits& limits, const http::Sink& sink) {
    http::Request request;
    request.url = url;
    request.timeout = limits.total;
    request.connect_timeout = 10s;
    request.limit = limits.bytes;
    request.redirects = 5;
    request.https_only = true;
    request.compressed = false;
    auto answer = TRY(http::stream(request, sink));
    // An overlong answer arrives as a successful result with a flag, so it is made an error here.
    // The status is left to the callers, since check treats 404 apart.
    if (answer.too_long)
        return std::unexpected(fmt::format("the answer is longer than {} bytes", limits.bytes));
    return answer.status;
}

}  // namespace

// Without an endpoint the public key is not read at all, so even an unreadable one still gives an
// Updater; its check and download then answer with errors.
std::expected<Updater, std::string> Updater::build(Config config) {
    if (config.endpoint.empty())
        return Updater(std::move(config), std::nullopt);
    if (!http::https_or_loopback(config.endpoint))
        return std::unexpected(std::string("the update address is not an HTTPS address"));
    auto key = minisign::read_public_key(config.pubkey);
    if (!key)
        return std::unexpected(key.error());
    return Updater(std::move(config), *key);
}

std::expected<std::optional<Release>, CheckError> Updater::check() const {
    if (config_.endpoint.empty())
        return std::unexpected(CheckError{true, "this build has no address for updates"});
    std::string body;
    auto status = get(config_.endpoint, manifest_limits,
                            [&](std::span<const std::uint8_t> chunk, std::optional<std::uint64_t>) {
                                body.append(reinterpret_cast<const char*>(chunk.data()), chunk.size());
                            });
    if (!status)
        return std::unexpected(CheckError{false, status.error()});
    // Only 404 sets not_found here; other statuses outside 200 to 299 count as a failed check.
    if (*status == not_found_status)
        return std::unexpected(CheckError{true, "no release manifest is published"});
    if (*status < 200 || *status >= 300)
        return std::unexpected(CheckError{false, fmt::format("the update server answered {}", *status)});
    auto release = read_manifest(body, config_.platform, config_.current_version);
    if (!release)
        return std::unexpected(CheckError{false, release.error()});
    auto newest = read_version(release->version);
    if (!newest)
        return std::unexpected(CheckError{false, "the release's version does not read: " + release->version});
    // A running version that does not read counts as older than the release, which is then
    // offered. Otherwise an equal or older release gives an empty optional: 1.4.0 against 1.4.0
    // compares as equal and offers nothing.
    auto running = read_version(config_.current_version);
    if (running && compare(*newest, *running) <= 0)
        return std::optional<Release>();
    return std::optional<Release>(std::move(*release));
}

std::expected<Package, std::string> Updater::download(const Release& release, const Progress& progress) const {
    if (!key_)
        return std::unexpected(std::string("this build has no key for updates"));
    // Shared from the start, so the finished vector becomes the Package without a copy.
    auto bytes = std::make_shared<std::vector<std::uint8_t>>();
    auto status = get(release.url, package_limits,
                            [&](std::span<const std::uint8_t> chunk, std::optional<std::uint64_t> total) {
                                // Reserves once, at the first chunk, and at most 512 MiB whatever
                                // total the server states; without a total the vector grows as
                                // chunks come.
                                if (bytes->empty() && total)
                                    bytes->reserve(static_cast<std::size_t>(std::min(*total, package_limits.bytes)));
                                bytes->insert(bytes->end(), chunk.begin(), chunk.end());
                                if (progress)
                                    progress(chunk.size(), total);
                            });
    if (!status)
        return std::unexpected(status.error());
    if (*status < 200 || *status >= 300)
        return std::unexpected(fmt::format("the update server answered {}", *status));
    // The signature covers the whole package, so it can be checked only now; an error ends the
    // method before the bytes are handed out.
    TRY(minisign::verify(*key_, release.signature, *bytes));
    return Package(std::move(bytes));
}

std::expected<void, std::string> Updater::install(std::span<const std::uint8_t> package) const {
    return install_program(config_.program, package);
}

}  // namespace updater
