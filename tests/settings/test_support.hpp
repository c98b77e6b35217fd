// Helpers of the settings tests: a temporary config folder, a log capture,
// and small file helpers.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "logging/log.hpp"

namespace settings::testing {

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarsk-settings-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline void write_file(const std::filesystem::path& path, std::string_view content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Captures every log event while it lives.
class LogCapture {
public:
    LogCapture() : sink_(std::make_shared<logging::Capture>()) { logging::add_sink(sink_); }
    ~LogCapture() { logging::remove_sink(sink_); }

    std::vector<logging::Event> events() const { return sink_->events(); }

    // The messages of the events at one level.
    std::vector<std::string> messages(logging::Level level) const {
        std::vector<std::string> found;
        for (const auto& event : sink_->events())
            if (event.level == level)
                found.push_back(event.message);
        return found;
    }
    std::vector<std::string> warnings() const { return messages(logging::Level::warn); }

    void clear() { sink_->clear(); }

private:
    std::shared_ptr<logging::Capture> sink_;
};

}  // namespace settings::testing
