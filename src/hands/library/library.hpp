// The in-memory hand library: every hand of a list of hand-history folders,
// read straight from the files, for when the hand database cannot answer.
// A library is never updated in place: it is read whole, kept while a fresh
// listing of its folders shows the same files with the same sizes and times,
// and read again whole as soon as anything differs. A plain value: reading
// it from several threads is safe, the application guards the one it keeps
// with a mutex.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "hands/hand.hpp"
#include "hands/library/stamp_folder.hpp"
#include "sites/site_id.hpp"

namespace hands::library {

// A hand-history folder and the site whose files it holds.
using SiteFolder = std::pair<sites::SiteId, std::filesystem::path>;
using SiteFolders = std::vector<SiteFolder>;

// The most hands `shown_by` gives.
inline constexpr std::size_t most_shown_hands = 5;

class Library {
public:
    // A library of no folders, files or hands.
    static Library none();

    // Every hand of the folders' files, ordered by printed site time and then
    // hand id; folders that cannot be listed are logged and left out. The
    // first folder's error when none of them could be listed.
    static std::expected<Library, std::error_code> read_all(const SiteFolders& folders);

    // Whether the library was read from exactly these folders, in this
    // order, and a fresh listing of them shows the very same files, sizes
    // and modification times.
    bool is_current_all(const SiteFolders& folders) const;

    // The names that sat as hero in the hands of the site (of every site
    // without one), most hands first, ties in byte order of the name.
    std::vector<std::string> heroes(std::optional<sites::SiteId> site) const;

    // Copies of the first hands, in library order and at most five, of the
    // site that were dealt to one of `own_names` (the user's names there) and
    // in which `player` showed cards.
    std::vector<Hand> shown_by(sites::SiteId site, std::string_view player,
                               const std::vector<std::string>& own_names) const;

    // The folders it was read from, in the order given.
    const SiteFolders& folders() const { return folders_; }
    // Every file listed under the folders, folder after folder, each folder's in path order.
    const std::vector<FileStamp>& stamps() const { return stamps_; }
    // Every hand that parsed, in library order.
    const std::vector<Hand>& hands() const { return hands_; }
    // How many hands the readers refused.
    std::uint64_t refused() const { return refused_; }

private:
    SiteFolders folders_;
    std::vector<FileStamp> stamps_;
    std::vector<Hand> hands_;
    std::uint64_t refused_ = 0;
};

}  // namespace hands::library
