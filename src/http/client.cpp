#include "http/client.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

#include "text/text.hpp"

namespace http {

namespace {

struct Received {
    std::string bytes;
    bool too_long = false;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* received = static_cast<Received*>(user);
    const std::size_t length = size * count;
    if (received->bytes.size() + length > answer_limit) {
        received->too_long = true;
        return 0;  // ends the transfer: the rest is never read
    }
    received->bytes.append(data, length);
    return length;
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
        if (text::next_scalar(bytes, at)) {
            replaced.append(bytes, before, at - before);
        } else {
            replaced += '?';
            at += 1;
        }
    }
    return replaced;
}

}  // namespace

std::expected<Answer, std::string> send(const Request& request) {
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (initialised != CURLE_OK)
        return std::unexpected(std::string(curl_easy_strerror(initialised)));
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        return std::unexpected(std::string("the HTTP client could not start"));

    curl_slist* list = nullptr;
    for (const auto& [name, value] : request.headers)
        list = curl_slist_append(list, (name + ": " + value).c_str());
    // libcurl adds "Expect: 100-continue" to large bodies, and a form's
    // content type to a body without one: neither is the caller's.
    list = curl_slist_append(list, "Expect:");
    const bool typed = std::ranges::any_of(request.headers, [](const auto& header) {
        return text::lower(header.first) == "content-type";
    });
    if (request.body && !typed)
        list = curl_slist_append(list, "Content-Type:");
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(list, curl_slist_free_all);

    Received received;
    char message[CURL_ERROR_SIZE] = {};
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.method == "GET")
        curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    if (request.body) {
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body->data());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
    }
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "Tarsk HUD");
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &received);

    const CURLcode code = curl_easy_perform(handle);
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    // An answer whose body was too long or broke off still came: its status
    // counts, its body does not.
    const bool body_lost = code == CURLE_WRITE_ERROR || code == CURLE_PARTIAL_FILE;
    if (code != CURLE_OK && !(body_lost && status > 0))
        return std::unexpected(message[0] != '\0' ? std::string(message) : std::string(curl_easy_strerror(code)));

    Answer answer;
    answer.status = static_cast<int>(status);
    if (code == CURLE_OK && !received.too_long) {
        const char* type = nullptr;
        curl_easy_getinfo(handle, CURLINFO_CONTENT_TYPE, &type);
        answer.body = as_text(std::move(received.bytes), type != nullptr ? type : "");
    }
    return answer;
}

}  // namespace http
