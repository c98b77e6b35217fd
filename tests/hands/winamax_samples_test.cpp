// Real Winamax files read in place: every hand either reads or is refused
// with one of the reader's own phrases, and a hand's stored text reads back
// to the same result.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hands/winamax/hand_text.hpp"
#include "hands/winamax/summary/summary_reader.hpp"

namespace hands::winamax {
namespace {

const std::filesystem::path samples = std::filesystem::path(TARSK_FIXTURES_DIR) / "unit-samples" / "Winamax";

// Binary mode keeps the line endings as they are on disk. A file that cannot be opened gives an
// empty string.
std::string file_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::vector<std::filesystem::path> sample_files() {
    std::vector<std::filesystem::path> files;
    // With an error code the walk ends at a directory that cannot be read instead of throwing, and
    // the files found so far are returned.
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(samples, error), end; !error && it != end;
         it.increment(error))
        if (it->is_regular_file())
            files.push_back(it->path());
    // A directory is walked in no fixed order; sorting makes failures appear in the same order on
    // each run.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(WinamaxSamples, EveryFileReadsOrIsRefusedInItsOwnWords) {
    if (!std::filesystem::is_directory(samples))
        GTEST_SKIP() << "no Winamax samples at " << samples;
    std::vector<std::filesystem::path> files = sample_files();
    ASSERT_FALSE(files.empty());
    std::size_t read = 0;
    for (const auto& path : files) {
        SCOPED_TRACE(path.string());
        std::string text = file_text(path);
        EXPECT_FALSE(summary::is_summary(text));
        // The result is dropped, as a sample may go either way; the call only has to return.
        is_hand_history(text);
        auto with_text = parse_file_with_text(text);
        auto plain = parse_file(text);
        // The loop indexes both lists by the size of one, so equal sizes must be settled first.
        ASSERT_EQ(with_text.size(), plain.size());
        for (std::size_t i = 0; i < plain.size(); ++i) {
            EXPECT_EQ(plain[i], with_text[i].second);
            // The first half of the pair is the hand's stored text. For a refused hand the
            // comparison covers the error as well.
            EXPECT_EQ(parse_hand(with_text[i].first), plain[i]);
            if (plain[i]) {
                ++read;
                EXPECT_EQ(plain[i]->site, sites::SiteId::winamax);
                EXPECT_FALSE(plain[i]->seats.empty());
            } else {
                EXPECT_FALSE(plain[i].error().reason.empty());
                EXPECT_GE(plain[i].error().line, 1u);
            }
        }
        // A file may hold no hands at all, and back() needs at least one.
        if (!plain.empty()) {
            EXPECT_EQ(parse_last_hand(text), plain.back());
        }
    }
    // Most of the samples are plain no-limit hold'em cash hands.
    EXPECT_GE(read, 20u);
}

}  // namespace
}  // namespace hands::winamax
