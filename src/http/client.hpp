// A blocking HTTP client over libcurl, the one every part of the application
// sends through: one request with a total time-out, every answer handed back
// with its status (400 and above included), and the body either read up to a
// limit or handed on in chunks as it arrives. A body that is too long, broken
// off or (read as text) not UTF-8 is not a failure of the request: the answer
// then says its body could not be read. Safe from any thread; every request
// stands alone.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace http {

// The longest answer body that is read unless a request says otherwise: 10 MiB.
inline constexpr std::size_t answer_limit = 10'485'760;

// What a request that insists on HTTPS answers for another address.
inline constexpr std::string_view not_https = "the address is not an HTTPS address";

struct Request {
    std::string method = "GET";
    std::string url;
    // In the order they are sent.
    std::vector<std::pair<std::string, std::string>> headers;
    // Sent when present; PUT with an empty body sends an empty one.
    std::optional<std::string> body;
    std::chrono::milliseconds timeout{15'000};
    // libcurl's own when none.
    std::optional<std::chrono::milliseconds> connect_timeout;
    // The longest answer body taken.
    std::uint64_t limit = answer_limit;
    // How many redirects are followed, each only to an HTTPS address.
    long redirects = 0;
    // Refuses any address but HTTPS, and plain HTTP to this computer (a
    // loopback host), before anything is sent.
    bool https_only = false;
    // Whether the server may compress the answer. A download whose progress
    // is told against Content-Length wants the bytes as they are counted.
    bool compressed = true;
    // Whether the body is read as UTF-8 text (see Answer::body) or handed
    // back as the bytes that came.
    bool text = true;
    // Breaks the request off as soon as it turns true, from any thread.
    const std::atomic<bool>* cancel = nullptr;
};

struct Answer {
    int status = 0;
    // The body, or nothing when it could not be read: longer than the limit,
    // broken off, or (read as text) not UTF-8 unless its type is text/*,
    // whose invalid sequences become "?". Always nothing for a streamed one.
    std::optional<std::string> body;
    // The body ran past the request's limit and the rest was never read.
    bool too_long = false;
};

// Receives each chunk of a streamed 2xx answer, with the answer's
// Content-Length (none when missing or unreadable).
using Sink = std::function<void(std::span<const std::uint8_t> chunk, std::optional<std::uint64_t> total)>;

// Whether `url` is HTTPS, or plain HTTP to a loopback host.
bool https_or_loopback(std::string_view url);

// Sends `request`; the answer whatever its status, or the client's
// description of why no answer came (no connection, the time-out, a refused
// address, the cancellation).
std::expected<Answer, std::string> send(const Request& request);

// As send, but a 2xx answer's body goes to `sink` as it arrives, up to the
// limit, and is not kept; any other answer's body is not read at all.
std::expected<Answer, std::string> stream(const Request& request, const Sink& sink);

}  // namespace http
