/*
 * Reads the service address strictly from left to right (scheme, key, host with port, then path
 * and project id) and builds the request URL, the auth header and the address text from those
 * parts. Each part is checked before it is stored, so the formatting methods insert the fields
 * without escaping. The first failed check ends the parse with a short phrase, so a partly filled
 * Dsn never reaches the caller.
 */
#include "reporting/dsn.hpp"

#include <fmt/format.h>

#include "text/text.hpp"

namespace reporting {

namespace {

// Explicit ASCII ranges keep the answer independent of the locale and well defined for bytes above
// 127.
bool is_key_char(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_host_char(char c) {
    return is_key_char(c) || c == '.' || c == '-' || c == '_';
}

bool is_path_char(char c) {
    return is_host_char(c) || c == '/' || c == '~';
}

std::unexpected<std::string> fails(std::string_view why) {
    return std::unexpected(std::string(why));
}

}  // namespace

std::string Dsn::envelope_url() const {
    std::string origin = port ? fmt::format("{}://{}:{}", scheme, host, *port) : fmt::format("{}://{}", scheme, host);
    return fmt::format("{}{}/api/{}/envelope/", origin, path, project_id);
}

std::string Dsn::auth_header(std::string_view client) const {
    return fmt::format("Sentry sentry_version=7, sentry_client={}, sentry_key={}", client, public_key);
}

std::string Dsn::text() const {
    std::string origin = port ? fmt::format("{}:{}", host, *port) : host;
    return fmt::format("{}://{}@{}{}/{}", scheme, public_key, origin, path, project_id);
}

std::expected<Dsn, std::string> parse_dsn(std::string_view text) {
    Dsn dsn;
    if (text.empty())
        return fails("the address is empty");
    const std::size_t scheme_end = text.find("://");
    if (scheme_end == std::string_view::npos)
        return fails("the address has no scheme");
    dsn.scheme = std::string(text.substr(0, scheme_end));
    if (dsn.scheme != "https" && dsn.scheme != "http")
        return fails("the scheme is neither https nor http");
    std::string_view rest = text.substr(scheme_end + 3);

    // An '@' further on in the path is found too, but the text before it then holds a '/', which
    // the key check refuses.
    const std::size_t at = rest.find('@');
    if (at == std::string_view::npos)
        return fails("the address has no public key");
    // Without a colon, find gives npos and substr keeps the whole text; a text that starts with a
    // colon leaves an empty key, refused below.
    std::string_view user = rest.substr(0, at);
    // A secret key after a colon is an old form; it is not kept.
    user = user.substr(0, user.find(':'));
    if (user.empty())
        return fails("the address has no public key");
    for (char c : user)
        if (!is_key_char(c))
            return fails("the public key holds a character other than a letter or a digit");
    dsn.public_key = std::string(user);
    rest = rest.substr(at + 1);

    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos)
        return fails("the address has no project id");
    std::string_view authority = rest.substr(0, slash);
    std::string_view path = rest.substr(slash);
    // The first colon splits host from port, so a bracketed IPv6 address is refused: "[::1]:80"
    // gives the port text ":1]:80".
    if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
        auto port = text::parse_uint<std::uint16_t>(authority.substr(colon + 1));
        if (!port || *port == 0 || !text::all_ascii_digits(authority.substr(colon + 1)))
            return fails("the port is not a number from 1 to 65535");
        dsn.port = *port;
        authority = authority.substr(0, colon);
    }
    if (authority.empty())
        return fails("the address has no host");
    for (char c : authority)
        if (!is_host_char(c))
            return fails("the host holds a character a host name cannot hold");
    dsn.host = std::string(authority);

    // The path ends with the project id; a query or fragment is refused.
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    // The path starts with a slash and the loop leaves at least one character, so rfind finds one.
    // "/a/b/42/" is now "/a/b/42" and gives the project "42" and the prefix "/a/b".
    const std::size_t last = path.rfind('/');
    std::string_view project = path.substr(last + 1);
    if (project.empty())
        return fails("the address has no project id");
    if (!text::all_ascii_digits(project) || project.size() > 20)
        return fails("the project id is not a number");
    for (char c : path.substr(0, last))
        if (!is_path_char(c))
            return fails("the path holds a character an address path cannot hold");
    // "/a//b/42" is caught by the search for "//", and "/a//42" by the slash that ends its prefix
    // "/a/".
    const std::string_view prefix = path.substr(0, last);
    if (prefix.find("//") != std::string_view::npos || (!prefix.empty() && prefix.back() == '/'))
        return fails("the path holds an empty folder");
    dsn.path = std::string(path.substr(0, last));
    dsn.project_id = std::string(project);
    return dsn;
}

}  // namespace reporting
