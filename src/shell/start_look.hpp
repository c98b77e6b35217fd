// How a window looks before its page has drawn. The web view paints the
// page's own background colour, in the theme the settings name, from the
// first frame; and a script run before the page's first paint gives the page
// that theme, so the page's default (dark) colours never flash before its
// boot reads the settings and applies the theme again. Main thread only.
#pragma once

#include <filesystem>
#include <string>

#include <gdk/gdk.h>

#include "settings/settings.hpp"

namespace shell {

struct StartLook {
    GdkRGBA background;
    std::string theme_script;
};

// The theme mode the settings file in `config_folder` names, read without
// touching the file and under the settings reader's size limit, nothing of
// the rest kept; "system" when it names none or cannot be read.
settings::ThemeMode start_theme_mode(const std::filesystem::path& config_folder);

// The look for a theme mode; "system" follows the desktop's dark preference.
StartLook start_look(settings::ThemeMode mode);

}  // namespace shell
