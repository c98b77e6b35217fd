// What the import suites share: archives and files written for an import,
// a hand of the user's, and the fixture that imports through the commands
// over a fresh database. Archives are made here with libzip.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <zip.h>

#include "db/fresh_database.hpp"
#include "app/commands/all.hpp"
#include "app/command_fixture.hpp"
#include "app/dispatcher.hpp"
#include "app/hand_library.hpp"
#include "app/importing.hpp"
#include "db/backups.hpp"
#include "db/database.hpp"
#include "hands/import/run.hpp"
#include "overlay/sim/simulator_folder.hpp"
#include "runtime/recording_shell.hpp"
#include "settings/settings_store.hpp"
#include "support/try.hpp"
#include "watcher/watcher.hpp"
#include "../db/hand_texts.hpp"

namespace import_test {


namespace fs = std::filesystem;
using json::Value;

// A zip archive of (entry name, content) pairs; a name ending in "/" is a folder.
inline void write_import_zip(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    int error = 0;
    // ZIP_TRUNCATE empties an archive already at `path`, so a test may write the same name again
    // and find only the new entries.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // The assertions here are fatal, but they return from this function only: the calling test
    // goes on after a failure.
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, content] : entries) {
        // A folder entry has no data source, so `content` is ignored for it.
        if (name.ends_with('/')) {
            ASSERT_GE(zip_dir_add(archive, name.c_str(), ZIP_FL_ENC_UTF_8), 0);
            continue;
        }
        // libzip reads the buffer when the archive is closed: keep a copy alive until then.
        auto* copy = new std::string(content);
        // The last argument 0 leaves the buffer ours: libzip will not free it, so its owner has to
        // be kept on this side.
        zip_source_t* source = zip_source_buffer(archive, copy->data(), copy->size(), 0);
        ASSERT_NE(source, nullptr);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0);
        // Static, so the copies outlast the loop and the zip_close below; they are released when
        // the program ends.
        static std::vector<std::unique_ptr<std::string>> kept;
        kept.emplace_back(copy);
    }
    // Only here does libzip read the buffers and write the archive, so a fault in either shows in
    // this result.
    ASSERT_EQ(zip_close(archive), 0);
}

// Makes the missing folders on the way, so a test can write straight into a new subfolder. Binary
// mode keeps the line ends as given.
inline void write_import_file(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The time is fixed, so two hands are told apart by `id` alone: pass a different one for each hand
// that should count.
inline std::string anna_hand(std::uint64_t id) {
    return store_test::cash_hand(id, "2024/01/01 21:04:05");
}

class ImportCommands : public app::testing::CommandFixture {
public:
    ImportCommands() : CommandFixture("tarsk-import-commands") {}

    void SetUp() override {
        CommandFixture::SetUp();
        fs::create_directories(root_ / "in");
        auto state = std::make_shared<runtime::SharedState>();
        store_ = std::shared_ptr<settings::SettingsStore>(settings::SettingsStore::open_sharing(root_ / "config", consent_));
        // Accounts are built from these settings, so the name must be there before an import runs.
        // A fatal failure in SetUp skips the test body.
        ASSERT_TRUE(store_->add_screen_name("anna", std::nullopt).has_value());
        state->manage(store_);
        const fs::path file = root_ / "data" / db::database_file_name;
        database_ = std::make_shared<db::Database>(file, db_test::open_fresh(file), db::time::Zone());
        state->manage(database_);
        state->manage(std::make_shared<watcher::Watcher>(wakes_));
        state->emplace<app::Importing>();
        state->emplace<app::HandLibrary>();
        state_ = state;
        // Comes last, when every service above is in the state, so no command can run against a
        // half-filled one.
        dispatcher_ = std::make_unique<app::Dispatcher>(app::all_commands(), state, 2);
    }

    fs::path in(const std::string& name) const { return root_ / "in" / name; }

    Value import(std::vector<fs::path> paths) {
        // Begun as an array so that no paths at all are sent as [] and not as null.
        Value list = Value::array();
        for (const fs::path& path : paths)
            list.push_back(path.string());
        return answer_of("import_hands", {{"paths", list}});
    }

    std::size_t events_named(std::string_view name) const {
        std::size_t count = 0;
        for (const auto& event : shell_->events())
            count += event.event == name;
        return count;
    }

    // An import of `paths` run directly, stopped by the user at the first
    // progress for which `stop_at` holds; with every progress it reported.
    struct StoppedRun {
        hands::import::ImportReport report;
        std::vector<hands::import::ImportProgress> seen;
    };
    StoppedRun run_stopping(const std::vector<std::string>& paths,
                            const std::function<bool(const hands::import::ImportProgress&)>& stop_at) {
        std::atomic<bool> cancel = false;
        const settings::Accounts accounts(store_->get());
        const db::time::Zone zone;
        StoppedRun run;
        hands::import::RunWith with{*database_, accounts, zone, cancel,
                                    [&](const hands::import::ImportProgress& progress) {
                                        // Recorded before `stop_at` is asked, so the progress that
                                        // caused the stop is the last one it asked for: stopping
                                        // at two imported hands of five leaves two entries in
                                        // `seen`.
                                        run.seen.push_back(progress);
                                        if (stop_at(progress))
                                            cancel = true;
                                    },
                                    {}, {}, overlay::sim::marker_file};
        // A stopped import is still a success here; that it was stopped is told by
        // `report.cancelled`.
        EXPECT_TRUE(hands::import::run(with, paths, run.report).has_value());
        return run;
    }

    std::shared_ptr<std::atomic<bool>> consent_ = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<settings::SettingsStore> store_;
    std::shared_ptr<db::Database> database_;
    std::shared_ptr<runtime::SharedState> state_;
    std::shared_ptr<support::Channel<watcher::Wake>> wakes_ = std::make_shared<support::Channel<watcher::Wake>>();
};

}  // namespace import_test
