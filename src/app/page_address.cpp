#include "app/page_address.hpp"

#include <fmt/format.h>

namespace app {

bool is_app_page(std::string_view uri, std::string_view origin) {
    if (!uri.starts_with(origin))
        return false;
    uri.remove_prefix(origin.size());
    return uri.empty() || uri.front() == '/' || uri.front() == '?' || uri.front() == '#';
}

std::expected<std::string, std::string> page_address(std::string_view url, std::string_view origin) {
    if (is_app_page(url, origin))
        return std::string(url);
    if (is_app_page(url, app_origin))
        url.remove_prefix(app_origin.size());
    // Anything with a scheme of its own (a ":" before the path, query or
    // fragment begins) or a host is not a page of ours.
    const std::size_t colon = url.find(':');
    if ((colon != std::string_view::npos && colon < url.find_first_of("/?#")) || url.starts_with("//"))
        return std::unexpected(fmt::format("the address {} is not a page of the application", url));
    if (url.starts_with('/'))
        url.remove_prefix(1);
    return fmt::format("{}/{}", origin, url);
}

}  // namespace app
