// The settings file reader, over a real file as the application reads it
// (a damaged file is salvaged key by key); the settings read are written in
// the file's form and must read back strictly as the same settings. The
// theme read alone for the first frame goes through the same input.
#include <filesystem>
#include <fstream>

#include "check.hpp"
#include "settings/settings_file.hpp"
#include "settings/settings_json.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& file = fuzz::scratch_file(settings::file_name);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        fuzz::check(out.good(), "the input is written to the settings file");
    }
    settings::Settings read = settings::read(file);
    (void)settings::is_settings_file(file);
    (void)settings::setting_by_setting(fuzz::text_of(data, size));
    // The first frame's theme, read alone, is the theme of settings that
    // read in full.
    const settings::ThemeMode theme = settings::theme_mode_in(file).value_or(settings::ThemeMode::system);
    if (settings::is_settings_file(file))
        fuzz::check(theme == read.theme_mode, "the theme read alone is the settings' theme");

    auto written = settings::file_text(read);
    if (!written)
        return 0;  // a text of the record is not UTF-8: the writer refuses it
    auto again = settings::settings_from_text(*written);
    if (!again)
        fuzz::fail("written settings read back strictly", again.error().text() + "\n" + *written);
    fuzz::check(*again == read, "written settings read back the same", *written);
    return 0;
}
