/*
 * Runs one request on a fresh libcurl handle: exchange checks the address, builds the headers,
 * sets the options, performs the transfer and turns libcurl's code and the status into an answer
 * or an error text. Meanwhile libcurl calls take for each piece of body and, when a cancel flag
 * was given, stop_when_cancelled. Both entry points share this path and differ only in the sink,
 * whose presence decides whether the body is handed on or kept.
 */
#include "http/client.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

#include "text/text.hpp"

namespace http {

namespace {

// What take needs and what it leaves for exchange to read afterwards. libcurl holds a plain
// pointer to it, so it must outlast curl_easy_perform.
struct Transfer {
    CURL* handle = nullptr;
    std::uint64_t limit = 0;
    const Sink* sink = nullptr;  // none: the body is kept
    std::string bytes;
    std::uint64_t received = 0;
    bool too_long = false;
};

std::optional<std::uint64_t> content_length(CURL* handle) {
    curl_off_t length = -1;
    if (curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK || length < 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(length);
}

// Returning less than it was given ends the transfer: the rest is never read.
std::size_t take(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    if (transfer->sink != nullptr) {
        // The status is known by the time body bytes arrive. A 404 to a streamed request stops
        // here with nothing given to the sink, and exchange still returns its status.
        long status = 0;
        curl_easy_getinfo(transfer->handle, CURLINFO_RESPONSE_CODE, &status);
        if (status < 200 || status >= 300)
            return 0;
    }
    // A chunk that would cross the limit is dropped whole: with a limit of 10 and 8 bytes
    // received, a chunk of 3 is refused while one of 2 still fits. The bytes counted are those
    // after decompression.
    if (transfer->received + length > transfer->limit) {
        transfer->too_long = true;
        return 0;
    }
    transfer->received += length;
    if (transfer->sink != nullptr)
        (*transfer->sink)(std::span(reinterpret_cast<const std::uint8_t*>(data), length), content_length(transfer->handle));
    else
        transfer->bytes.append(data, length);
    return length;
}

int stop_when_cancelled(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero result makes libcurl abort with a code that exchange does not count as a lost
    // body, so a cancelled request is an error even if its status had already come.
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

// The body as text: UTF-8 as it is; for a text/* answer, each invalid
// sequence replaced by "?"; otherwise nothing.
std::optional<std::string> as_text(std::string bytes, std::string_view content_type) {
    if (text::is_valid_utf8(bytes))
        return bytes;
    if (!content_type.starts_with("text/"))
        return std::nullopt;
    std::string replaced;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t before = at;
        // A valid character's bytes are copied unchanged. A Latin-1 "café" sent as text/plain
        // comes out as "caf?".
        if (text::next_scalar(bytes, at)) {
            replaced.append(bytes, before, at - before);
        } else {
            replaced += '?';
            at += 1;
        }
    }
    return replaced;
}

using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

HeaderList header_list(const Request& request) {
    curl_slist* list = nullptr;
    for (const auto& [name, value] : request.headers)
        list = curl_slist_append(list, (name + ": " + value).c_str());
    // libcurl adds "Expect: 100-continue" to large bodies, and a form's
    // content type to a body without one: neither is the caller's.
    list = curl_slist_append(list, "Expect:");
    // Header names ignore case, so a caller's "Content-Type" and "content-type" both count.
    const bool typed = std::ranges::any_of(request.headers, [](const auto& header) {
        return text::lower(header.first) == "content-type";
    });
    if (request.body && !typed)
        list = curl_slist_append(list, "Content-Type:");
    return HeaderList(list, curl_slist_free_all);
}

void set_options(CURL* handle, const Request& request, curl_slist* headers, Transfer& transfer, char* message) {
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    // Setting a body below makes libcurl prepare a POST; the custom method keeps the caller's own
    // word, such as PUT, on the request line.
    curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.method == "GET")
        curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    if (request.body) {
        // libcurl keeps only this pointer, so the request must stay alive and unchanged until the
        // transfer ends. The explicit size lets the body contain zero bytes.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body->data());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
    }
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    if (request.connect_timeout)
        curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connect_timeout->count()));
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    if (request.redirects > 0) {
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(handle, CURLOPT_MAXREDIRS, request.redirects);
        curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    }
    if (request.compressed)
        curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "Tarsk HUD");
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, take);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    if (request.cancel != nullptr) {
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, stop_when_cancelled);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(request.cancel));
    }
}

std::expected<Answer, std::string> exchange(const Request& request, const Sink* sink) {
    // A function-local static is initialised once even when threads arrive together, and its
    // result is kept, so a failed start is reported to every later call.
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (initialised != CURLE_OK)
        return std::unexpected(std::string(curl_easy_strerror(initialised)));
    if (request.https_only && !https_or_loopback(request.url))
        return std::unexpected(std::string(not_https));
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        return std::unexpected(std::string("the HTTP client could not start"));

    CURL* handle = curl.get();
    const HeaderList headers = header_list(request);
    Transfer transfer{.handle = handle, .limit = request.limit, .sink = sink};
    char message[CURL_ERROR_SIZE] = {};
    set_options(handle, request, headers.get(), transfer, message);

    const CURLcode code = curl_easy_perform(handle);
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    // An answer whose body was too long, broke off or was left unread still
    // came: its status counts, its body does not.
    const bool body_lost = code == CURLE_WRITE_ERROR || code == CURLE_PARTIAL_FILE;
    // The buffer starts zeroed, so an empty one means libcurl wrote no detail and the general text
    // for the code is used instead.
    if (code != CURLE_OK && !(body_lost && status > 0))
        return std::unexpected(message[0] != '\0' ? std::string(message) : std::string(curl_easy_strerror(code)));

    Answer answer;
    answer.status = static_cast<int>(status);
    answer.too_long = transfer.too_long;
    if (code == CURLE_OK && sink == nullptr) {
        const char* type = nullptr;
        curl_easy_getinfo(handle, CURLINFO_CONTENT_TYPE, &type);
        // The type belongs to the handle and is null when the answer named none; as_text then
        // accepts the body only if it is valid UTF-8.
        answer.body = request.text ? as_text(std::move(transfer.bytes), type != nullptr ? type : "")
                                   : std::optional(std::move(transfer.bytes));
    }
    return answer;
}

}  // namespace

std::expected<Answer, std::string> send(const Request& request) {
    return exchange(request, nullptr);
}

std::expected<Answer, std::string> stream(const Request& request, const Sink& sink) {
    return exchange(request, &sink);
}

}  // namespace http
