// Finding a site's poker client apps: the entries of the application folders
// that pass the site's client test, and the check of an app the user points
// at. Each site gives its own test and refusal; the walk and the order of the
// result are the same for all. Reads the disk only; safe from any thread.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sites {

using ClientTest = std::function<bool(const std::filesystem::path&)>;

// The refusal of a chosen client that is not an existing folder.
inline constexpr std::string_view gone_message = "That is not there any more";

// Nothing when `path` is an existing folder that passes `is_client`;
// otherwise "That is not there any more" or `refusal`.
std::optional<std::string> check_app(const std::filesystem::path& path, const ClientTest& is_client,
                                     std::string_view refusal);

// The entries of each application folder, in order, that pass `is_client`;
// folders that cannot be listed are passed over.
std::vector<std::filesystem::path> apps_in(const std::vector<std::filesystem::path>& app_folders,
                                           const ClientTest& is_client);

// The apps found sorted by path, then the chosen client when `accepted`
// says it is one and no equal path is listed already.
std::vector<std::filesystem::path> found_and_chosen(std::vector<std::filesystem::path> found,
                                                    const std::optional<std::string>& chosen,
                                                    const ClientTest& accepted);

// Whether the path's last name, as text, begins with `prefix` and ends with
// ".app" and is at least `shortest` bytes long, and the path is a folder.
// With `lowered` the name is lower-cased first.
bool is_app_named(const std::filesystem::path& path, std::string_view prefix, std::size_t shortest, bool lowered);

}  // namespace sites
