// Helpers of the database tests: a temporary folder removed afterwards, a
// capture of the log, and a snapshot of a file's schema.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "db/sqlite.hpp"
#include "logging/log.hpp"

namespace db_test {

class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("tarsk-db-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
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
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

class LogCapture {
public:
    LogCapture() : capture_(std::make_shared<logging::Capture>()) { logging::add_sink(capture_); }
    ~LogCapture() { logging::remove_sink(capture_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<logging::Event> events() const { return capture_->events(); }
    void clear() { capture_->clear(); }

    std::vector<std::string> messages(logging::Level level) const {
        std::vector<std::string> out;
        for (const auto& event : events())
            if (event.level == level)
                out.push_back(event.message);
        return out;
    }

    std::size_t count(std::string_view message) const {
        std::size_t n = 0;
        for (const auto& event : events())
            if (event.message == message)
                ++n;
        return n;
    }

private:
    std::shared_ptr<logging::Capture> capture_;
};

inline db::sqlite::Connection open_plain(const std::filesystem::path& path) {
    auto opened = db::sqlite::Connection::open(path, db::sqlite::open_read_write | db::sqlite::open_create);
    EXPECT_TRUE(opened.has_value()) << (opened ? "" : opened.error().text());
    // Files built by the tests need not survive a power cut.
    EXPECT_TRUE(opened->batch("PRAGMA synchronous = OFF"));
    return std::move(*opened);
}

inline void exec(db::sqlite::Connection& connection, std::string_view sql) {
    auto done = connection.batch(sql);
    ASSERT_TRUE(done.has_value()) << done.error().text() << "\n" << sql;
}

template <typename T>
T value(db::sqlite::Connection& connection, std::string_view sql) {
    auto got = connection.query_value<T>(sql);
    EXPECT_TRUE(got.has_value()) << (got ? "" : got.error().text()) << "\n" << sql;
    EXPECT_TRUE(got && got->has_value()) << "no row: " << sql;
    return got && *got ? **got : T{};
}

inline std::uint32_t user_version(db::sqlite::Connection& connection) {
    return value<std::uint32_t>(connection, "PRAGMA user_version");
}

// Every table's and index's definition with the columns, keys, foreign keys
// and index columns SQLite reports for them, one line each, sorted.
std::vector<std::string> schema_of(db::sqlite::Connection& connection);

// The column names of a table in order.
std::vector<std::string> columns_of(db::sqlite::Connection& connection, std::string_view table);

}  // namespace db_test
