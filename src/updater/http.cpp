/*
 * Fetches one address through libcurl, blocking until the transfer ends. get checks the address,
 * then sets up a handle and a Transfer on its own stack; libcurl calls take_chunk with the pieces
 * of the body, which counts them and passes them to the sink. The sink may have received part of
 * an answer before get reports an error, so a caller must go by the result and not by the chunks.
 */
#include "updater/http.hpp"

#include <memory>

#include <curl/curl.h>
#include <fmt/format.h>

namespace updater::http {

namespace {

constexpr std::chrono::milliseconds connect_timeout{10000};

struct Transfer {
    CURL* handle = nullptr;
    const Limits* limits = nullptr;
    const ChunkSink* sink = nullptr;
    std::uint64_t received = 0;
    bool too_long = false;
};

std::optional<std::uint64_t> content_length(CURL* handle) {
    curl_off_t length = -1;
    // libcurl gives -1 when the length is not known.
    if (curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK || length < 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(length);
}

// libcurl takes a return other than the offered length as a failed write and ends the transfer, so
// 0 stops an answer that is too long. Bytes are counted before the sink sees them: with a limit of
// 100 and 60 received, a chunk of 40 passes and one of 41 is withheld whole.
std::size_t take_chunk(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    transfer->received += length;
    if (transfer->received > transfer->limits->bytes) {
        transfer->too_long = true;
        return 0;
    }
    (*transfer->sink)(std::span(reinterpret_cast<const std::uint8_t*>(data), length), content_length(transfer->handle));
    return length;
}

struct UrlParts {
    std::string scheme;
    std::string host;
};

std::optional<UrlParts> url_parts(std::string_view url) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    UrlParts parts;
    for (auto [part, out] : {std::pair{CURLUPART_SCHEME, &parts.scheme}, {CURLUPART_HOST, &parts.host}}) {
        char* text = nullptr;
        if (curl_url_get(parsed.get(), part, &text, 0) != CURLUE_OK)
            return std::nullopt;
        *out = text;
        // The part is libcurl's allocation, released once copied.
        curl_free(text);
    }
    return parts;
}

bool loopback(const UrlParts& parts) {
    // libcurl gives an IPv6 host with its brackets.
    return parts.host == "127.0.0.1" || parts.host == "localhost" || parts.host == "[::1]";
}

}  // namespace

bool allowed_address(std::string_view url) {
    auto parts = url_parts(url);
    return parts && (parts->scheme == "https" || (parts->scheme == "http" && loopback(*parts)));
}

std::expected<Status, std::string> get(const std::string& url, const Limits& limits, const ChunkSink& sink) {
    // Runs once, on the first call; later calls reuse the result, a failure included.
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (initialised != CURLE_OK)
        return std::unexpected(std::string(curl_easy_strerror(initialised)));
    if (!allowed_address(url))
        return std::unexpected(std::string("the address is not an HTTPS address"));
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        return std::unexpected(std::string("the network library could not start"));
    CURL* handle = curl.get();
    Transfer transfer{handle, &limits, &sink};
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    // Makes a status of 400 or more end as CURLE_HTTP_RETURNED_ERROR, which get reports below as a
    // Status and not as an error.
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.total.count()));
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connect_timeout.count()));
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "Tarsk HUD");
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, take_chunk);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    const CURLcode code = curl_easy_perform(handle);
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    if (code == CURLE_HTTP_RETURNED_ERROR)
        return Status{status};
    // Asked before the general error, because the stop in take_chunk reaches here as a write
    // error, whose text would hide the reason.
    if (transfer.too_long)
        return std::unexpected(fmt::format("the answer is longer than {} bytes", limits.bytes));
    if (code != CURLE_OK)
        return std::unexpected(std::string(curl_easy_strerror(code)));
    return Status{status};
}

}  // namespace updater::http
