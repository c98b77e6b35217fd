// The web context that every window of the application shares. Its website
// data (local storage, where the page keeps the interface language among other
// choices) lives in the application's data folder, and its caches in the
// application's cache folder, so what the pages keep outlives the application
// whatever name its executable was started under. Main thread only.
#pragma once

#include <filesystem>
#include <optional>

#include <webkit2/webkit2.h>

namespace shell {

// The application's web context, keeping its website data under `data_folder`;
// WebKit's default context when no data folder is known. It lives as long as
// the process.
WebKitWebContext* application_web_context(const std::optional<std::filesystem::path>& data_folder);

}  // namespace shell
