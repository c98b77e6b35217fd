// Addresses of the application's own pages, under its scheme or, in
// development builds, on the front-end's development server, and the test
// that tells them from any other page. Pure functions.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "app/config.hpp"

namespace app {

// The whole address of a page served from `origin`: "index.html?hud=1"
// becomes "tarsk://localhost/index.html?hud=1"; an address under `origin`
// stays as it is, one under the application's scheme moves to `origin`; any
// other address is an error.
std::expected<std::string, std::string> page_address(std::string_view url, std::string_view origin = app_origin);

// Whether `uri` is a page served from `origin` (the application's scheme by default).
bool is_app_page(std::string_view uri, std::string_view origin = app_origin);

}  // namespace app
