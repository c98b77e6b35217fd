// Fixed facts of the application that several parts of the back end name:
// its product name, version, identifier and the maker's servers. Constants
// only, safe from any thread.
#pragma once

#include <string_view>

#include "support/build.hpp"

namespace app {

inline constexpr std::string_view product_name = "Tarsk HUD";
inline constexpr std::string_view version = "0.7.4";
// Reverse-domain identifier; also the name of the application's folders.
inline constexpr std::string_view identifier = "app.tarsk.hud";

// HTTPS origins (scheme and host, no trailing slash) of the maker's API
// server and of its staging twin.
inline constexpr std::string_view maker_api_origin = "https://api.tarsk.app";
inline constexpr std::string_view maker_staging_api_origin = "https://api.staging.tarsk.app";

// The maker's web site (scheme and host), its page about poker sites, and
// another party's page that shows whether Spanish internet providers block a
// content-delivery network's addresses at the moment.
inline constexpr std::string_view maker_website_origin = "https://tarsk.app";
inline constexpr std::string_view poker_sites_path = "/poker-sites";
inline constexpr std::string_view laliga_blocks_origin = "https://hayahora.futbol";

// The European Central Bank's statistical data API (scheme and host), from
// which the daily exchange rates come, and the environment variable that
// replaces it (tests point it at a server of their own).
inline constexpr std::string_view exchange_rates_origin = "https://data-api.ecb.europa.eu";
inline constexpr const char* exchange_rates_origin_variable = "TARSK_EXCHANGE_RATES_ORIGIN";

// The operating system and processor architecture this executable was built for.
inline constexpr std::string_view build_os = support::build_os;
inline constexpr std::string_view build_arch = support::build_arch;

}  // namespace app

namespace app {

// The scheme that serves the embedded pages, and the origin of every page of
// the application.
inline constexpr std::string_view app_scheme = "tarsk";
inline constexpr std::string_view app_origin = "tarsk://localhost";
// Raw-body commands are POSTed to this path followed by the command's name.
inline constexpr std::string_view command_path = "/__command/";

// The front-end's development server, from which development builds load
// their pages, and its origin.
inline constexpr std::string_view dev_server_url = "http://localhost:5173/";
inline constexpr std::string_view dev_server_origin = "http://localhost:5173";

}  // namespace app
