/*
 * Makes the texts that describe an import's failures, files and archive entries. Names pass
 * through decode_lossy, so one that is not valid UTF-8 still gives a text.
 */
#include "hands/import/report.hpp"

#include <algorithm>

#include "text/text.hpp"

namespace hands::import {

std::string error_text(const ImportError& error) {
    if (const auto* store = std::get_if<db::hands::StoreError>(&error))
        return store->text();
    return "the database is not open";
}

std::string display_name(const std::filesystem::path& path) {
    std::filesystem::path name = path.filename();
    if (name.empty())
        name = path.parent_path().filename();  // "a/b/" names "b"
    // A root such as "/" has no file name at all, so the whole path is shown.
    if (name.empty())
        return text::decode_lossy(path.native());
    return text::decode_lossy(name.native());
}

std::string entry_display_name(std::string_view archive, std::string_view entry_name) {
    // Only the last part of the entry's path is kept: "a/b/x.txt" in "may.zip" is shown as
    // "may.zip › x.txt".
    const std::size_t slash = entry_name.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? entry_name : entry_name.substr(slash + 1);
    std::string name(archive);
    name += " \u203A ";
    name += text::decode_lossy(last);
    return name;
}

}  // namespace hands::import
