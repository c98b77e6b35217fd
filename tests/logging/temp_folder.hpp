// A fresh folder under the test temp folder, removed with everything in it
// when the test (or the benchmark that made it) ends; and small file helpers
// for the log folder tests.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace logging::testing_support {

class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter = 0;
        // A benchmark lays its files out here too, outside any test.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = test ? test->name() : "bench";
        path_ = std::filesystem::path(::testing::TempDir()) /
                (std::string("tarsk-logging-") + name + "-" + std::to_string(::getpid()) + "-" +
                 std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline void write_file(const std::filesystem::path& path, std::string_view content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::set<std::string> file_names(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

}  // namespace logging::testing_support
