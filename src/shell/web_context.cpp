#include "shell/web_context.hpp"

#include <string>

#include <glib.h>

#include "app/config.hpp"

namespace shell {

namespace {

// The subfolder of the data and cache folders that belongs to the web engine.
constexpr const char* web_engine_folder = "webkit";

}  // namespace

WebKitWebContext* application_web_context(const std::optional<std::filesystem::path>& data_folder) {
    if (!data_folder)
        return webkit_web_context_get_default();
    const std::string data = (*data_folder / web_engine_folder).string();
    const std::string cache =
        (std::filesystem::path(g_get_user_cache_dir()) / app::identifier / web_engine_folder).string();
    WebKitWebsiteDataManager* manager =
        webkit_website_data_manager_new("base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr);
    WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
    g_object_unref(manager);  // the context holds its own reference
    return context;
}

}  // namespace shell
