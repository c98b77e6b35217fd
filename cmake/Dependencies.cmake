# Every library comes from Debian's packages, installed by scripts/setup.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)

pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(BROTLI REQUIRED IMPORTED_TARGET libbrotlidec libbrotlienc)
pkg_check_modules(GTK REQUIRED IMPORTED_TARGET gtk+-3.0)
pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET webkit2gtk-4.1)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb xcb-ewmh)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavcodec libavformat libavutil libswscale)

# Howard Hinnant's date/tz, built against the system's tz database.
find_path(DATE_INCLUDE_DIR date/tz.h REQUIRED)
find_library(DATE_TZ_LIBRARY NAMES date-tz REQUIRED)

add_library(tarsk_deps_core INTERFACE)
target_link_libraries(tarsk_deps_core INTERFACE
  Threads::Threads nlohmann_json::nlohmann_json fmt::fmt spdlog::spdlog
  SQLite::SQLite3 CURL::libcurl ICU::uc ICU::i18n
  PkgConfig::LIBZIP PkgConfig::SODIUM PkgConfig::BROTLI ${DATE_TZ_LIBRARY})
target_include_directories(tarsk_deps_core INTERFACE ${DATE_INCLUDE_DIR})
target_compile_definitions(tarsk_deps_core INTERFACE SPDLOG_FMT_EXTERNAL USE_OS_TZDB=1)
add_library(tarsk::deps_core ALIAS tarsk_deps_core)

add_library(tarsk_deps_platform INTERFACE)
target_link_libraries(tarsk_deps_platform INTERFACE PkgConfig::XCB PkgConfig::FFMPEG)
add_library(tarsk::deps_platform ALIAS tarsk_deps_platform)

add_library(tarsk_deps_shell INTERFACE)
target_link_libraries(tarsk_deps_shell INTERFACE PkgConfig::GTK PkgConfig::WEBKIT)
add_library(tarsk::deps_shell ALIAS tarsk_deps_shell)
