/*
 * Splits a path into its components and builds the other operations on that list. Comparison,
 * sorting, cleaning, last name and parent go through components_of, so they agree on which
 * spellings are the same path. Nothing touches the disk: links are not resolved and ".." stays a
 * component.
 */
#include "sites/path_components.hpp"

#include <algorithm>

#include "text/text.hpp"

namespace sites {

std::vector<std::string> components_of(const std::filesystem::path& path) {
    std::string_view rest = path.native();
    std::vector<std::string> components;
    // The leading "/" or "." is recorded here because the loop drops empty and "." pieces.
    // "/a//b/./" gives "/", "a", "b", and "./a/./b" gives ".", "a", "b".
    if (rest.starts_with('/'))
        components.emplace_back("/");
    else if (rest == "." || rest.starts_with("./"))
        components.emplace_back(".");
    while (!rest.empty()) {
        std::size_t end = rest.find('/');
        std::string_view piece = rest.substr(0, end);
        if (!piece.empty() && piece != ".")
            components.emplace_back(piece);
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return components;
}

std::filesystem::path cleaned(const std::filesystem::path& path) {
    std::filesystem::path built;
    for (const std::string& component : components_of(path))
        built /= component;
    return built;
}

bool path_less(const std::filesystem::path& a, const std::filesystem::path& b) {
    // "/a/b" sorts before "/a-b" because "a" is less than "a-b"; as plain strings they would be
    // the other way round, since "-" comes before "/".
    return components_of(a) < components_of(b);
}

bool same_path(const std::filesystem::path& a, const std::filesystem::path& b) {
    return components_of(a) == components_of(b);
}

void sort_paths(std::vector<std::filesystem::path>& paths) {
    std::ranges::stable_sort(paths, path_less);
}

std::optional<std::string> last_name(const std::filesystem::path& path) {
    auto components = components_of(path);
    if (components.empty() || components.back() == "/" || components.back() == "." || components.back() == "..")
        return std::nullopt;
    return std::move(components.back());
}

std::string name_text(const std::filesystem::path& path) {
    auto name = last_name(path);
    return name ? text::decode_lossy(*name) : std::string();
}

std::optional<std::filesystem::path> parent_of(const std::filesystem::path& path) {
    auto components = components_of(path);
    // A single relative name such as "a" does have a parent here, the empty path; asking for the
    // parent of that gives nothing, so loops that climb come to an end.
    if (components.empty() || (components.size() == 1 && components.front() == "/"))
        return std::nullopt;
    components.pop_back();
    std::filesystem::path parent;
    for (const std::string& component : components)
        parent /= component;
    return parent;
}

std::string path_text(const std::filesystem::path& path) {
    return text::decode_lossy(path.native());
}

}  // namespace sites
