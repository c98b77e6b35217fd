/*
 * Works out how a window looks before its page draws: a background colour and a script that sets
 * the page's theme. The theme mode read from the settings file goes into start_look, which settles
 * light or dark for the colour. In system mode the colour follows the GTK settings read here,
 * while the script leaves the page to ask its own media query.
 */
#include "shell/start_look.hpp"

#include <gtk/gtk.h>

#include "settings/settings_file.hpp"

namespace shell {

namespace {

// The pages' "app" colour (the body's background) in each theme, in sRGB.
constexpr GdkRGBA dark_background = {31 / 255.0, 34 / 255.0, 38 / 255.0, 1.0};
constexpr GdkRGBA light_background = {247 / 255.0, 248 / 255.0, 250 / 255.0, 1.0};

// The web engine answers prefers-color-scheme from the same two GTK settings.
bool desktop_prefers_dark() {
    GtkSettings* settings = gtk_settings_get_default();
    if (settings == nullptr)
        return false;
    gboolean prefer_dark = FALSE;
    gchar* theme = nullptr;
    g_object_get(settings, "gtk-application-prefer-dark-theme", &prefer_dark, "gtk-theme-name", &theme, nullptr);
    bool dark = prefer_dark != FALSE;
    if (theme != nullptr) {
        gchar* lower = g_ascii_strdown(theme, -1);
        // The name is lowered first, so "Adwaita-dark" and "Adwaita:Dark" both count as dark,
        // while "Darkness" does not. g_object_get hands over a copy of the name, hence the g_free.
        dark = dark || g_str_has_suffix(lower, "-dark") || g_str_has_suffix(lower, ":dark");
        g_free(lower);
        g_free(theme);
    }
    return dark;
}

}  // namespace

settings::ThemeMode start_theme_mode(const std::filesystem::path& config_folder) {
    return settings::theme_mode_in(config_folder / settings::file_name).value_or(settings::ThemeMode::system);
}

StartLook start_look(settings::ThemeMode mode) {
    const bool dark = mode == settings::ThemeMode::dark || (mode == settings::ThemeMode::system && desktop_prefers_dark());
    std::string theme = mode == settings::ThemeMode::system
                            ? R"js(matchMedia("(prefers-color-scheme: light)").matches ? "light" : "dark")js"
                            : (dark ? R"("dark")" : R"("light")");
    return StartLook{dark ? dark_background : light_background,
                     "document.documentElement.dataset.theme = " + theme + ";"};
}

}  // namespace shell
