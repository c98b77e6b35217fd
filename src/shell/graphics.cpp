/*
 * Looks for a render node among the system's graphics devices and steers WebKit's painting by the
 * answer.
 */
#include "shell/graphics.hpp"

#include <filesystem>
#include <string>

#include <glib.h>

namespace shell {

bool has_graphics_processor() {
    std::error_code error;
    // A missing directory gives no entries instead of an exception, so the answer is false.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().starts_with("renderD"))
            return true;
    return false;
}

void choose_web_painting() {
    if (!has_graphics_processor())
        g_setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1", FALSE);
}

}  // namespace shell
