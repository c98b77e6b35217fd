// The readers of the poker clients' and the Wine managers' settings files:
// a PokerStars "user.ini" (where hands are saved, the locale, the preferred
// seats), a Lutris game configuration's prefix and the library folders of
// Steam's "libraryfolders.vdf". Each must read any bytes without failing,
// and give only what it promises.
#include <filesystem>
#include <fstream>

#include "check.hpp"
#include "sites/pokerstars/client_files.hpp"
#include "sites/pokerstars/client_info.hpp"
#include "sites/pokerstars/seat_preferences.hpp"
#include "sites/wine/manager_files.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::text_of(data, size);

    // A prefix that does not exist: Windows paths map without listing anything real.
    const std::filesystem::path prefix = "/nonexistent-tarsk-prefix";
    for (const auto& known : {std::optional<std::filesystem::path>(), std::optional(prefix)}) {
        auto saving = sites::pokerstars::read_saving(text, known);
        if (saving && std::holds_alternative<sites::pokerstars::SavingTo>(*saving))
            fuzz::check(!std::get<sites::pokerstars::SavingTo>(*saving).folder.empty(), "a folder to save into is named");
    }
    if (auto locale = sites::pokerstars::setting_value(text, "Locale"))
        if (auto number = sites::pokerstars::looks_like_a_number(*locale, false))
            fuzz::check(number->size() <= 16, "a locale is at most 16 digits");

    {
        std::ofstream out(fuzz::scratch_file("user.ini"), std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    if (auto seats = sites::pokerstars::read_seat_preferences(fuzz::scratch_file("user.ini")))
        for (const auto& [table_size, seat] : *seats)
            fuzz::check(table_size >= 2 && seat < table_size, "a preferred seat lies at its table");

    if (auto lutris = sites::wine::lutris_prefix(text))
        fuzz::check(!lutris->empty(), "a Lutris prefix is not empty");
    for (const auto& library : sites::wine::steam_library_paths(text))
        fuzz::check(!library.empty(), "a Steam library is not empty");
    return 0;
}
