/*
 * Copies out the folders of the sites the overlay may read, in the order given; the PokerStars
 * switch is looked at afresh on each call.
 */
#include "overlay/hud_folders.hpp"

namespace overlay {

std::vector<std::filesystem::path> hud_folders(const hands::library::SiteFolders& folders,
                                               const settings::Settings& settings) {
    std::vector<std::filesystem::path> kept;
    for (const auto& [site, folder] : folders)
        if (site == sites::SiteId::winamax ||
            (site == sites::SiteId::pokerstars && settings.overlay.pokerstars_testing))
            kept.push_back(folder);
    return kept;
}

}  // namespace overlay
