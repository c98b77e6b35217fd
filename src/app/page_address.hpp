// Addresses of the application's own pages under its scheme, and the test
// that tells them from any other page. Pure functions.
#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace app {

// The whole address of a page: "index.html?hud=1" becomes
// "tarsk://localhost/index.html?hud=1"; an address under the application's
// origin stays as it is; any other address is an error.
std::expected<std::string, std::string> page_address(std::string_view url);

// Whether `uri` is a page served by the application's scheme.
bool is_app_page(std::string_view uri);

}  // namespace app
