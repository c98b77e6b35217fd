// The address of the error-report service (a DSN of the Sentry protocol):
// scheme, public key, host, optional port and path, and the project id, as
// in https://<public key>@<host>[:<port>][/<path>]/<project id>. The DSN
// comes from the build's configuration; reading it is strict, so that no
// part of it can change the request it leads to. Plain values, safe from any
// thread.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace reporting {

struct Dsn {
    std::string scheme;  // "https", or "http" (a service on this computer)
    std::string public_key;
    std::string host;
    std::optional<std::uint16_t> port;
    std::string path;  // "" or "/a/b", before the project id
    std::string project_id;

    // The project's envelope endpoint: <scheme>://<host>[:<port>]<path>/api/<project id>/envelope/.
    std::string envelope_url() const;

    // The value of the X-Sentry-Auth header for a client named `client`
    // ("name/version").
    std::string auth_header(std::string_view client) const;

    // The DSN written back (without the secret key, which is never kept).
    std::string text() const;

    friend bool operator==(const Dsn&, const Dsn&) = default;
};

// The DSN `text` stands for, or why it cannot be read (a short phrase).
std::expected<Dsn, std::string> parse_dsn(std::string_view text);

}  // namespace reporting
