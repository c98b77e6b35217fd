/*
 * Decides whether an address meets a demand for HTTPS, by having libcurl split it and comparing
 * the scheme and host. An address that cannot be split, or that lacks a scheme, is refused.
 */
#include <curl/curl.h>

#include <memory>

#include "http/client.hpp"

namespace http {

namespace {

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
        curl_free(text);
    }
    return parts;
}

bool loopback(const UrlParts& parts) {
    // The host is compared whole, with the brackets libcurl keeps around an IPv6 address, so a
    // longer name that merely begins with "localhost" does not match.
    return parts.host == "127.0.0.1" || parts.host == "localhost" || parts.host == "[::1]";
}

}  // namespace

bool https_or_loopback(std::string_view url) {
    auto parts = url_parts(url);
    return parts && (parts->scheme == "https" || (parts->scheme == "http" && loopback(*parts)));
}

}  // namespace http
