// tarsk_parse_stats: reads every hand history under the files and folders
// given, with the project's own readers, and prints per site the hands read,
// the hands refused grouped by phrase (digits masked, so that the pot
// refusals group together) and the parsing speed in hands per second.
//
//   tarsk_parse_stats [--verbose] ~/hands/PokerStars more/file.txt
//
// With --verbose every refusal is printed with its file, line and text.
// A file goes through the application's own dispatch: its site is told from
// its text, and it counts only when that site's reader takes it for a hand
// history (summaries and other files are counted as unrecognised).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "hands/dispatch.hpp"
#include "reporting/refusals/mask_digits.hpp"

namespace {

struct SiteStats {
    std::size_t files = 0;
    std::size_t hands = 0;
    std::size_t refused = 0;
    double seconds = 0;
    std::map<std::string, std::size_t> refusals;
};

std::optional<std::string> read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return std::move(content).str();
}

void collect_files(const std::filesystem::path& root, std::vector<std::filesystem::path>& files) {
    std::error_code error;
    if (std::filesystem::is_regular_file(root, error)) {
        files.push_back(root);
        return;
    }
    for (std::filesystem::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error))
            files.push_back(it->path());
    if (error)
        std::fprintf(stderr, "could not walk %s: %s\n", root.string().c_str(), error.message().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    bool verbose = false;
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--verbose")
            verbose = true;
        else
            collect_files(argv[i], files);
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: %s [--verbose] FILE_OR_FOLDER...\n", argv[0]);
        return 2;
    }

    std::map<std::string, SiteStats> stats;
    std::size_t unrecognised = 0;
    for (const auto& path : files) {
        auto text = read_file(path);
        if (!text) {
            std::fprintf(stderr, "could not read %s\n", path.string().c_str());
            continue;
        }
        sites::SiteId site_id = hands::site_of_text(*text);
        if (!hands::site_readers(site_id).is_hand_history(*text)) {
            ++unrecognised;
            continue;
        }
        SiteStats& site = stats[std::string(sites::name(site_id))];
        auto start = std::chrono::steady_clock::now();
        hands::HandResults results = hands::parse_file(site_id, *text);
        site.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++site.files;
        for (const auto& result : results) {
            if (result) {
                ++site.hands;
            } else {
                ++site.refused;
                ++site.refusals[reporting::refusals::mask_digits(result.error().reason)];
                if (verbose)
                    std::printf("%s:%u: %s: %s\n", path.string().c_str(), result.error().line,
                                result.error().reason.c_str(), result.error().text.c_str());
            }
        }
    }

    for (const auto& [name, site] : stats) {
        std::size_t total = site.hands + site.refused;
        double per_second = site.seconds > 0 ? static_cast<double>(total) / site.seconds : 0;
        std::printf("%s: %zu files, %zu hands read, %zu refused, %.0f hands/s\n", name.c_str(), site.files,
                    site.hands, site.refused, per_second);
        for (const auto& [reason, count] : site.refusals)
            std::printf("  %6zu  %s\n", count, reason.c_str());
    }
    if (unrecognised > 0)
        std::printf("%zu files no reader recognised\n", unrecognised);
    return 0;
}
