// A new database for a test, copied from one made once per test process: the
// migrations from an empty file take about half a second under the sanitizers,
// and some hundred tests start from a new database.
#pragma once

#include <expected>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "db/database.hpp"
#include "db/sqlite.hpp"

namespace db_test {

namespace made_once {

// The files made so far, removed when the process ends.
class Files {
public:
    ~Files() {
        std::error_code ignored;
        if (!folder_.empty())
            std::filesystem::remove_all(folder_, ignored);
    }

    // Copies the file named `name` to `to`, making it first with `make` when
    // this process has not made it yet.
    void copy(const std::string& name, const std::function<void(const std::filesystem::path&)>& make,
              const std::filesystem::path& to) {
        std::filesystem::path made;
        {
            std::lock_guard lock(mutex_);
            if (folder_.empty()) {
                folder_ = std::filesystem::temp_directory_path() / ("tarsk-made-once-" + std::to_string(::getpid()));
                std::filesystem::remove_all(folder_);
                std::filesystem::create_directories(folder_);
            }
            made = folder_ / name;
            if (!made_.contains(name)) {
                make(made);
                made_.insert(name);
            }
        }
        std::filesystem::copy_file(made, to);
    }

private:
    std::mutex mutex_;
    std::filesystem::path folder_;
    std::set<std::string> made_;
};

inline Files& files() {
    static Files files;
    return files;
}

}  // namespace made_once

// Copies the file `make` writes at the path it is given to `to`; `make` runs
// once per process and name. `to` must not exist yet.
inline void copy_made_once(const std::string& name, const std::function<void(const std::filesystem::path&)>& make,
                           const std::filesystem::path& to) {
    made_once::files().copy(name, make, to);
}

// Opens the database at `path` as the application does. A file that is not
// there yet is first copied from one made once per process by every migration,
// as the application's first start makes it.
inline std::expected<db::sqlite::Connection, db::DatabaseProblem> open_fresh(const std::filesystem::path& path) {
    if (!std::filesystem::exists(path)) {
        if (!path.parent_path().empty())
            std::filesystem::create_directories(path.parent_path());
        copy_made_once(
            "migrated.sqlite",
            [](const std::filesystem::path& made) {
                auto opened = db::open_and_migrate(made);
                ASSERT_TRUE(opened.has_value()) << "the migrations failed on a new file";
            },
            path);
    }
    return db::open_and_migrate(path);
}

}  // namespace db_test
