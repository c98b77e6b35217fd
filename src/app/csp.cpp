#include "app/csp.hpp"

#include <array>
#include <utility>

#include <fmt/format.h>

#include "app/config.hpp"

namespace app {

std::string content_security_policy(std::span<const std::string_view> script_hashes,
                                    std::span<const std::string_view> page_hashes) {
    std::string script_src = "'self'";
    for (std::string_view hash : script_hashes)
        fmt::format_to(std::back_inserter(script_src), " {}", hash);
    for (std::string_view hash : page_hashes)
        fmt::format_to(std::back_inserter(script_src), " {}", hash);

    // The raw-body commands are requests to the application's own scheme,
    // so the bridge's path joins the bridge's two usual forms.
    const std::string connect_src = fmt::format("ipc: http://ipc.localhost {}{}", app_origin, command_path);
    const std::string img_src = fmt::format("'self' data: blob: {}", maker_api_origin);

    const std::array<std::pair<std::string_view, std::string_view>, 10> directives = {{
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
    }};
    std::string policy;
    for (const auto& [name, sources] : directives) {
        if (!policy.empty())
            policy += "; ";
        fmt::format_to(std::back_inserter(policy), "{} {}", name, sources);
    }
    return policy;
}

}  // namespace app
