// A blocking HTTP client over libcurl for the maker's API: one request with
// a total time-out, every answer handed back with its status (400 and above
// included), and the body read as UTF-8 text up to a limit. A body that is
// too long, broken off or not UTF-8 is not a failure of the request: the
// answer then says its body could not be read. Safe from any thread; every
// request stands alone.
#pragma once

#include <chrono>
#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace http {

// The longest answer body that is read: 10 MiB.
inline constexpr std::size_t answer_limit = 10'485'760;

struct Request {
    std::string method = "GET";
    std::string url;
    // In the order they are sent.
    std::vector<std::pair<std::string, std::string>> headers;
    // Sent when present; PUT with an empty body sends an empty one.
    std::optional<std::string> body;
    std::chrono::milliseconds timeout{15'000};
};

struct Answer {
    int status = 0;
    // The body as UTF-8 text, or nothing when it could not be read (longer
    // than the limit, broken off, or not UTF-8 unless its type is text/*,
    // whose invalid sequences become "?").
    std::optional<std::string> body;
};

// Sends `request`; the answer whatever its status, or the client's
// description of why no answer came (no connection, the time-out).
std::expected<Answer, std::string> send(const Request& request);

}  // namespace http
