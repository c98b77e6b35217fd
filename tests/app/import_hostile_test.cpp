// Imports of what could hold an import or hide what was left out: archives
// built to unpack for ever or to lie about themselves, entries of every kind
// the import does not read, a FIFO named like a hand history, and a stop
// asked while an archive or a text is under way.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/import_fixture.hpp"
#include "app/zip_bytes.hpp"
#include "hands/import/import_text.hpp"
#include "hands/import/run.hpp"
#include "hands/import/zip_texts.hpp"
#include "overlay/sim/simulator_folder.hpp"

namespace {

using json::Value;
namespace fs = std::filesystem;
using import_test::anna_hand;
using import_test::file_bytes;
using import_test::ImportCommands;
using import_test::RawEntry;
using import_test::write_bytes;
using import_test::write_import_file;
using import_test::write_import_zip;
using import_test::zip_bytes;

// The entry libzip makes of `text`, deflated, read back as raw bytes.
RawEntry deflated(const fs::path& scratch, const std::string& name, const std::string& text) {
    write_import_zip(scratch, {{name, text}});
    return import_test::first_entry_of(file_bytes(scratch));
}

using HostileImports = ImportCommands;

// Each archive with what the report must say of it: every entry is read or
// named under a reason, and nothing of a hostile archive is unpacked.
TEST_F(HostileImports, EveryArchiveEntryIsReadOrNamed) {
    struct Case {
        std::string what;
        std::function<void(HostileImports&, const fs::path&)> make;
        Value expected;  // members the report must hold
    };
    const std::vector<Case> cases = {
        {"entries that all unpack one stream",
         [](HostileImports& test, const fs::path& zip) {
             std::vector<RawEntry> entries{deflated(test.in("one.zip"), "bomb.txt", std::string(4 << 20, 'a'))};
             for (std::size_t copy = 1; copy < 200; ++copy) {
                 RawEntry again = entries.front();
                 again.name = fmt::format("bomb{}.txt", copy);
                 again.same_bytes_as = 0;
                 entries.push_back(std::move(again));
             }
             write_bytes(zip, zip_bytes(entries));
         },
         {{"filesRead", 0}, {"skipped", Value::parse(R"([{"file":"test.zip","why":"damaged"}])")}}},
        {"a directory cut short",
         [](HostileImports&, const fs::path& zip) {
             write_import_zip(zip, {{"a.txt", anna_hand(1)}, {"b.txt", anna_hand(2)}});
             std::string bytes = file_bytes(zip);
             bytes.resize(bytes.size() - 40);
             write_bytes(zip, bytes);
         },
         {{"filesRead", 0}, {"skipped", Value::parse(R"([{"file":"test.zip","why":"damaged"}])")}}},
        {"a directory that claims more entries than it holds",
         [](HostileImports&, const fs::path& zip) {
             write_bytes(zip, zip_bytes({RawEntry::stored("a.txt", anna_hand(3))}, 5));
         },
         {{"filesRead", 0}, {"skipped", Value::parse(R"([{"file":"test.zip","why":"damaged"}])")}}},
        {"an unknown compression method",
         [](HostileImports&, const fs::path& zip) {
             RawEntry unknown = RawEntry::stored("odd.txt", anna_hand(4));
             unknown.method = 99;
             write_bytes(zip, zip_bytes({unknown, RawEntry::stored("fine.txt", anna_hand(6))}));
         },
         {{"filesRead", 0}, {"skipped", Value::parse(R"([{"file":"test.zip","why":"damaged"}])")}}},
        {"an encrypted entry",
         [](HostileImports&, const fs::path& zip) {
             RawEntry locked = RawEntry::stored("locked.txt", anna_hand(5));
             locked.flags = 1;
             write_bytes(zip, zip_bytes({locked, RawEntry::stored("fine.txt", anna_hand(6))}));
         },
         {{"filesRead", 1}, {"imported", 1},
          {"skipped", Value::parse(R"([{"file":"test.zip \u203a locked.txt","why":"encrypted"}])")}}},
        {"names that climb out of the archive",
         [](HostileImports&, const fs::path& zip) {
             write_bytes(zip, zip_bytes({RawEntry::stored("../../up.txt", anna_hand(7)),
                                         RawEntry::stored("HH/../../x/./there.txt", anna_hand(8))}));
         },
         {{"filesRead", 2}, {"imported", 2}, {"skipped", Value::array()}}},
        {"more entries than are looked at",
         [](HostileImports&, const fs::path& zip) {
             std::vector<RawEntry> entries{RawEntry::stored("first.txt", anna_hand(9))};
             for (std::size_t index = 1; index <= hands::import::most_entries; ++index)
                 entries.push_back(RawEntry::stored(fmt::format("e{}.dat", index), ""));
             write_bytes(zip, zip_bytes(entries));
         },
         {{"filesRead", 1}, {"imported", 1}, {"tooManyFiles", true}, {"skipped", Value::array()}}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const fs::path zip = in("test.zip");
        each.make(*this, zip);
        const Value report = import({zip});
        for (const auto& [key, value] : each.expected.items())
            EXPECT_EQ(report[key], value) << key << " in " << report.dump();
    }
}

// A FIFO never holds an import: chosen directly it is named as unreadable,
// inside a folder it is passed over, and the import answers at once. Were it
// opened for reading, the import would wait for a writer: the test then
// plays the writer after a while, so that it fails rather than hangs.
TEST_F(HostileImports, AFifoIsNeverWaitedFor) {
    const fs::path folder = in("fifos");
    write_import_file(folder / "hand.txt", anna_hand(11));
    ASSERT_EQ(::mkfifo((folder / "fifo.txt").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(in("chosen.txt").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(in("chosen.zip").c_str(), 0600), 0);

    auto answer = std::async(std::launch::async, [&] { return import({folder, in("chosen.txt"), in("chosen.zip")}); });
    if (answer.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "the import waited on a FIFO";
        for (const char* name : {"fifos/fifo.txt", "chosen.txt", "chosen.zip"})
            if (int fd = ::open(in(name).c_str(), O_WRONLY | O_NONBLOCK); fd >= 0)
                ::close(fd);
    }
    const Value report = answer.get();
    EXPECT_EQ(report["imported"], 1) << report.dump();
    EXPECT_EQ(report["skipped"], Value::parse(R"([{"file":"chosen.txt","why":"unreadable"},
                                                  {"file":"chosen.zip","why":"unreadable"}])"));
    EXPECT_FALSE(state_->get<app::Importing>()->running);
}

// Inside an archive the progress goes on per entry, and a stop is heeded
// before the next entry: the entries stored by then are kept.
TEST_F(HostileImports, AStopIsHeededBetweenTheEntriesOfAnArchive) {
    write_import_zip(in("five.zip"), {{"a.txt", anna_hand(21)}, {"b.txt", anna_hand(22)}, {"c.txt", anna_hand(23)},
                                      {"d.txt", anna_hand(24)}, {"e.txt", anna_hand(25)}});
    const auto [report, seen] =
        run_stopping({in("five.zip").string()}, [](const auto& progress) { return progress.imported == 2; });
    EXPECT_TRUE(report.cancelled);
    EXPECT_EQ(report.imported, 2u);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen.front(), (hands::import::ImportProgress{0, 1, 1}));
    EXPECT_EQ(answer_of("list_imports")[0]["hands"], 2);
}

// A stop asked while a text is being stored ends the store at once: none of
// that text's hands are kept, and the report says the import was stopped.
TEST_F(HostileImports, AStopEndsTheStoreOfATextUnderWay) {
    std::string text;
    for (std::uint64_t id = 31; id < 131; ++id)
        text += anna_hand(id);
    const std::atomic<bool> cancel = true;
    const settings::Accounts accounts(store_->get());
    const db::time::Zone zone;
    hands::import::ImportRecord record{"[]", "", std::nullopt};
    const hands::import::StoreWith with{*database_, accounts, zone, {}, record, &cancel, {}};
    hands::import::ImportReport report;
    auto outcome = hands::import::import_text(with, "many.txt", text, report);
    ASSERT_TRUE(outcome.has_value()) << hands::import::error_text(outcome.error());
    EXPECT_TRUE(report.cancelled);
    EXPECT_EQ(report.imported, 0u);
    EXPECT_EQ(answer_of("data_summary")["hands"], 0);
}

// The archive reader heeds a stop inside one long entry: nothing of it is
// handed on.
TEST_F(HostileImports, AStopIsHeededInsideALongEntry) {
    const fs::path zip = in("long.zip");
    write_import_zip(zip, {{"long.txt", std::string(hands::import::largest_text, 'a')}});
    std::size_t asked = 0;
    std::size_t handed = 0;
    const auto reading = hands::import::read_zip_texts(
        zip, [&](std::string_view, hands::import::TextRead) { return ++handed, true; }, [&] { return ++asked > 3; });
    EXPECT_TRUE(reading.stopped);
    EXPECT_EQ(handed, 0u);
    EXPECT_EQ(asked, 4u);
}

// Every byte an archive unpacks counts toward its limit, entries too big to
// be read included: 45 entries of just over 50 MB each pass 2 GiB, and the
// rest of the archive is left unread as too big.
TEST_F(HostileImports, ArchiveLimitCountsEveryByteUnpacked) {
    RawEntry big = deflated(in("big.zip"), "big0.txt", std::string(hands::import::largest_text + 1, 'a'));
    std::vector<RawEntry> entries;
    for (std::size_t copy = 0; copy < 45; ++copy) {
        big.name = fmt::format("big{}.txt", copy);
        entries.push_back(big);
    }
    write_bytes(in("many.zip"), zip_bytes(entries));
    const Value report = import({in("many.zip")});
    const Value skipped = report["skipped"];
    ASSERT_FALSE(skipped.empty());
    EXPECT_EQ(skipped.back(), (Value{{"file", "many.zip"}, {"why", "tooBig"}})) << report.dump();
    EXPECT_LT(skipped.size(), 45u);
}

}  // namespace
