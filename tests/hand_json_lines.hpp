// The hands of hand-history files and folders as JSON lines, one a hand:
// {"file": <path as given, joined with the file's place under it>, "hand":
// <the hand's JSON as "get_hand" answers it>}, files in name order, read by the
// application's own dispatch and readers; refused hands and files no reader
// takes are left out. Shared by the tool tarsk_hand_json and the test that
// keeps the front-end's committed dump of the fixtures true to the readers.
#pragma once

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hands/dispatch.hpp"
#include "hands/hand_json.hpp"
#include "json/json.hpp"

namespace hand_json_lines {

// The files under `root` (or `root` itself) in name order.
inline std::vector<std::filesystem::path> files_under(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    if (std::filesystem::is_regular_file(root, error))
        return {root};
    for (std::filesystem::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error))
            files.push_back(it->path());
    std::ranges::sort(files);
    return files;
}

// The lines of every hand under the roots, in order.
inline std::string lines(const std::vector<std::filesystem::path>& roots) {
    std::string out;
    for (const auto& root : roots) {
        for (const auto& path : files_under(root)) {
            std::ifstream in(path, std::ios::binary);
            if (!in)
                continue;
            std::ostringstream content;
            content << in.rdbuf();
            const std::string text = std::move(content).str();
            const sites::SiteId site = hands::site_of_text(text);
            if (!hands::site_readers(site).is_hand_history(text))
                continue;
            json::Writer name;
            name.value(path.generic_string());
            const std::string file = name.take();
            for (const auto& result : hands::parse_file(site, text))
                if (result)
                    out += "{\"file\":" + file + ",\"hand\":" + hands::hand_json(*result) + "}\n";
        }
    }
    return out;
}

}  // namespace hand_json_lines
