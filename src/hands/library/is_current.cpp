#include "hands/library/library.hpp"

namespace hands::library {

// Only names, sizes and times are looked at: deciding must stay cheap, since
// every hand command asks before it reads the library.
bool Library::is_current_all(const SiteFolders& folders) const {
    if (folders != folders_)
        return false;
    std::size_t seen = 0;
    for (const auto& [site, folder] : folders) {
        auto stamps = stamp_folder(folder);
        if (!stamps)
            continue;
        for (const FileStamp& stamp : *stamps) {
            if (seen == stamps_.size() || stamp != stamps_[seen])
                return false;
            ++seen;
        }
    }
    return seen == stamps_.size();
}

}  // namespace hands::library
