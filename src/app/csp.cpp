/*
 * Builds the production and development policy texts. Each function first assembles the source
 * lists that vary, then hands a fixed table of directives to render(), which joins them in table
 * order. Both take the command bridge's addresses from bridge_sources(), so a change there reaches
 * both policies.
 */
#include "app/csp.hpp"

#include <array>
#include <utility>

#include <fmt/format.h>

#include "app/config.hpp"

namespace app {

namespace {

using Directives = std::array<std::pair<std::string_view, std::string_view>, 10>;

std::string render(const Directives& directives) {
    std::string policy;
    for (const auto& [name, sources] : directives) {
        // Only the first directive finds the text empty, so separators fall between entries and
        // none trails: "default-src 'self'; script-src 'self'".
        if (!policy.empty())
            policy += "; ";
        fmt::format_to(std::back_inserter(policy), "{} {}", name, sources);
    }
    return policy;
}

// The raw-body commands are requests to the application's own scheme, so the
// bridge's path joins the bridge's two usual forms.
std::string bridge_sources() {
    return fmt::format("ipc: http://ipc.localhost {}{}", app_origin, command_path);
}

}  // namespace

std::string content_security_policy(std::span<const std::string_view> script_hashes,
                                    std::span<const std::string_view> page_hashes) {
    // Each hash adds its own leading blank after 'self'. Hashes are copied as given, so they must
    // arrive already in their single quotes.
    std::string script_src = "'self'";
    for (std::string_view hash : script_hashes)
        fmt::format_to(std::back_inserter(script_src), " {}", hash);
    for (std::string_view hash : page_hashes)
        fmt::format_to(std::back_inserter(script_src), " {}", hash);

    const std::string connect_src = bridge_sources();
    const std::string img_src = fmt::format("'self' data: blob: {}", maker_api_origin);
    // The table must fill all ten slots of Directives: a missing row would be a pair of empty
    // views, which render() still writes as a separator and a lone blank.
    return render({{
        {"default-src", "'self'"},
        {"script-src", script_src},
        {"style-src", "'self'"},
        {"img-src", img_src},
        {"font-src", "'self' data:"},
        {"connect-src", connect_src},
        {"object-src", "'none'"},
        {"frame-src", "'none'"},
        {"form-action", "'none'"},
        {"base-uri", "'none'"},
    }});
}

std::string development_content_security_policy() {
    // The development server's page keeps a WebSocket to the server for
    // reloads, and the local server on port 8788 stands in for image hosts.
    const std::string connect_src = fmt::format("{} ws://localhost:5173 {}", bridge_sources(), dev_server_origin);
    const std::string img_src =
        fmt::format("'self' data: blob: {} {} http://localhost:8788", maker_api_origin, maker_staging_api_origin);
    // No hashes go into this "script-src": browsers ignore 'unsafe-inline' in a directive that
    // also lists a hash.
    return render({{
        {"default-src", "'self'"},
        {"script-src", "'self' 'unsafe-inline'"},
        {"style-src", "'self' 'unsafe-inline'"},
        {"img-src", img_src},
        {"font-src", "'self' data:"},
        {"connect-src", connect_src},
        {"object-src", "'none'"},
        {"frame-src", "'none'"},
        {"form-action", "'none'"},
        {"base-uri", "'none'"},
    }});
}

}  // namespace app
