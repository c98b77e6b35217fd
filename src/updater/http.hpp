// The updater's requests over libcurl: a GET whose answer is handed over in
// chunks as it arrives, bounded in size and time. Addresses must be HTTPS;
// plain HTTP is taken only for a server on this computer (a loopback host),
// which is what tests use. Redirects are followed over HTTPS alone. Safe from
// any thread; each call makes its own connection.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace updater::http {

struct Limits {
    std::uint64_t bytes = 0;  // the longest answer taken
    std::chrono::milliseconds total{0};
};

// How a GET ended without a transfer fault: the server's HTTP status (the
// body was handed over only for a status of 2xx).
struct Status {
    long code = 0;
};

// Receives each chunk of a 2xx answer with the answer's Content-Length (none
// when the header is missing or does not read as a number).
using ChunkSink = std::function<void(std::span<const std::uint8_t> chunk, std::optional<std::uint64_t> total)>;

// Whether `url` is one the updater may ask: HTTPS, or HTTP to a loopback host.
bool allowed_address(std::string_view url);

// GETs `url`, giving each chunk of a successful answer to `sink`. An error
// text for a refused address, a transfer that failed, ran out of time or
// grew past the limit.
std::expected<Status, std::string> get(const std::string& url, const Limits& limits, const ChunkSink& sink);

}  // namespace updater::http
