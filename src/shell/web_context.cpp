#include "shell/web_context.hpp"

#include <string>

#include <glib.h>

#include "app/config.hpp"

namespace shell {

namespace {

// The subfolder of the data and cache folders that belongs to the web engine.
constexpr const char* web_engine_folder = "webkit";

// What a web process may hold before WebKit frees its caches: from a third of
// the limit on it lets go of what it can spare, from half of it of all it can.
// No process is ever ended for its memory. Each check reads the process's
// whole /proc/self/smaps, which cost an idle overlay's web process about 1 %
// of a core at one check every 5 s: every 30 s is soon enough for caches.
constexpr guint memory_limit_mb = 300;
constexpr double conservative_share = 0.33;
constexpr double strict_share = 0.5;
constexpr double memory_poll_seconds = 30;

WebKitMemoryPressureSettings* memory_pressure() {
    WebKitMemoryPressureSettings* settings = webkit_memory_pressure_settings_new();
    webkit_memory_pressure_settings_set_memory_limit(settings, memory_limit_mb);
    webkit_memory_pressure_settings_set_conservative_threshold(settings, conservative_share);
    webkit_memory_pressure_settings_set_strict_threshold(settings, strict_share);
    webkit_memory_pressure_settings_set_poll_interval(settings, memory_poll_seconds);
    return settings;
}

}  // namespace

WebKitWebContext* application_web_context(const std::optional<std::filesystem::path>& data_folder) {
    if (!data_folder)
        return webkit_web_context_get_default();
    const std::string data = (*data_folder / web_engine_folder).string();
    const std::string cache =
        (std::filesystem::path(g_get_user_cache_dir()) / app::identifier / web_engine_folder).string();
    WebKitWebsiteDataManager* manager =
        webkit_website_data_manager_new("base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr);
    WebKitMemoryPressureSettings* pressure = memory_pressure();
    // The network process is started once for the whole application: its
    // settings must be given before the first page loads.
    webkit_website_data_manager_set_memory_pressure_settings(pressure);
    auto* context = WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", manager,
                                                    "memory-pressure-settings", pressure, nullptr));
    webkit_memory_pressure_settings_free(pressure);
    g_object_unref(manager);  // the context holds its own reference
    return context;
}

}  // namespace shell
