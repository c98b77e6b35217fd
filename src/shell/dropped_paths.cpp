/*
 * Splits a URI list with GLib and keeps, in order, the entries that name a UTF-8 path on this
 * machine, skipping the others without an error.
 */
#include "shell/dropped_paths.hpp"

#include <glib.h>

namespace shell {

namespace {

bool is_this_host(const char* host) {
    if (host == nullptr)
        return true;
    const std::string_view name = host;
    return name.empty() || name == "localhost" || name == g_get_host_name();
}

}  // namespace

std::vector<std::string> paths_from_uri_list(std::string_view uri_list) {
    std::vector<std::string> paths;
    const std::string text(uri_list);
    gchar** uris = g_uri_list_extract_uris(text.c_str());
    for (gchar** uri = uris; uri != nullptr && *uri != nullptr; ++uri) {
        gchar* host = nullptr;
        // Gives null for an address that is no valid file URI; g_free accepts null, so both
        // results are freed either way.
        gchar* path = g_filename_from_uri(*uri, &host, nullptr);
        if (path != nullptr && is_this_host(host) && g_utf8_validate(path, -1, nullptr))
            paths.emplace_back(path);
        g_free(path);
        g_free(host);
    }
    g_strfreev(uris);
    return paths;
}

}  // namespace shell
