// Hand import through its commands: what each kind of input reports, the
// imports row and its removal, cancelling, a failure part way, and the hand
// commands over the stored hands.
#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <utility>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/import_fixture.hpp"
#include "db/database.hpp"
#include "hands/import/run.hpp"
#include "overlay/sim/simulator_folder.hpp"
#include "../db/hand_texts.hpp"

namespace {

using json::Value;
namespace fs = std::filesystem;
using import_test::anna_hand;
using import_test::ImportCommands;
using import_test::write_import_file;
using import_test::write_import_zip;

// Each input with the parts of the report it must give.
TEST_F(ImportCommands, EachKindOfInputReportsWhatBecameOfIt) {
    struct Case {
        std::string what;
        // A function and not a list of paths, so that the files are written when the case's turn
        // comes. It is handed the fixture because the lambdas capture nothing.
        std::function<std::vector<fs::path>(ImportCommands&)> make;
        Value expected;  // members the report must hold
    };
    const std::vector<Case> cases = {
        {"a folder of mixed files",
         [](ImportCommands& test) {
             const fs::path folder = test.in("mixed");
             // The extension is matched without regard to case, so this is the one file of the
             // folder that is read.
             write_import_file(folder / "a.TXT", anna_hand(1001));
             // Hidden files inside a folder are passed over without a word in the report.
             write_import_file(folder / ".hidden.txt", anna_hand(1002));
             // The same kind of file twice: found in a folder it is left out silently, but the one
             // named directly is reported as skipped, since the user asked for it.
             write_import_file(folder / "notes.docx", "notes");
             write_import_file(test.in("notes.docx"), "notes");
             // The marker makes this a folder of the simulator, so the hand beside it is not
             // imported.
             write_import_file(folder / "sim" / std::string(overlay::sim::marker_file), "");
             write_import_file(folder / "sim" / "table.txt", anna_hand(1003));
             write_import_file(test.in("elsewhere.txt"), anna_hand(1004));
             // Links in a folder are not followed; otherwise hand 1004 would raise the count to 2.
             fs::create_symlink(test.in("elsewhere.txt"), folder / "link.txt");
             // a.TXT is given twice, through its folder and by its own path, and is still read
             // once.
             return std::vector<fs::path>{folder, folder / "a.TXT", test.in("missing.txt"), test.in("notes.docx")};
         },
         {{"filesRead", 1}, {"imported", 1}, {"skipped", Value::parse(R"([{"file":"missing.txt","why":"unreadable"},
                                                                         {"file":"notes.docx","why":"notHandHistory"}])")}}},
        {"a nested zip layout with __MACOSX",
         [](ImportCommands& test) {
             // Only HH1.txt is imported. The system entries, the folder entry and the hidden
             // folder go unmentioned, while the inner archive and HH2.TXT are reported. HH2.TXT
             // holds a good hand, but the byte 0xff after it cannot occur in UTF-8, and that
             // refuses the whole file.
             write_import_zip(test.in("archive.zip"), {{"__MACOSX/._HH1.txt", "x"},
                                               {"HH/.DS_Store", "x"},
                                               {"HH/", ""},
                                               {"HH/.hidden/HH3.txt", anna_hand(2003)},
                                               {"HH/deeper/HH1.txt", anna_hand(2001)},
                                               {"HH/inner.zip", "PK"},
                                               {"HH/HH2.TXT", anna_hand(2002) + "\xff"}});
             return std::vector<fs::path>{test.in("archive.zip")};
         },
         {{"filesRead", 1}, {"imported", 1},
          {"skipped", Value::parse(R"([{"file":"archive.zip \u203a inner.zip","why":"nestedArchive"},
                                       {"file":"archive.zip \u203a HH2.TXT","why":"notHandHistory"}])")}}},
        {"a .zip that is not an archive",
         [](ImportCommands& test) {
             // The content is a hand that would import from a text file. The extension decides
             // that it is opened as an archive, and that fails.
             write_import_file(test.in("fake.zip"), anna_hand(3001));
             return std::vector<fs::path>{test.in("fake.zip")};
         },
         {{"filesRead", 0}, {"importId", nullptr}, {"skipped", Value::parse(R"([{"file":"fake.zip","why":"notHandHistory"}])")}}},
        {"text that is not UTF-8",
         [](ImportCommands& test) {
             // 0xe9 opens a sequence of three bytes in UTF-8 and a line break cannot continue it,
             // so the text is refused in spite of its PokerStars opening.
             write_import_file(test.in("latin.txt"), "PokerStars Hand #1: caf\xe9\n");
             return std::vector<fs::path>{test.in("latin.txt")};
         },
         {{"filesRead", 0}, {"skipped", Value::parse(R"([{"file":"latin.txt","why":"notHandHistory"}])")}}},
        {"an entry over the size limit, and one at it",
         [](ImportCommands& test) {
             // 50 × 1024 × 1024 bytes. The limit itself is still allowed: that entry is read and
             // refused for its content, and one byte more makes the other too big.
             const std::string at_limit(52'428'800, 'a');
             const std::string over = at_limit + "a";
             write_import_zip(test.in("big.zip"), {{"over.txt", over}, {"limit.txt", at_limit}});
             return std::vector<fs::path>{test.in("big.zip")};
         },
         {{"filesRead", 0}, {"skipped", Value::parse(R"([{"file":"big.zip \u203a over.txt","why":"tooBig"},
                                                         {"file":"big.zip \u203a limit.txt","why":"notHandHistory"}])")}}},
        {"a text no site recognises",
         [](ImportCommands& test) {
             write_import_file(test.in("letter.txt"), "Dear Anna,\nthe cards are on the table.\n");
             return std::vector<fs::path>{test.in("letter.txt")};
         },
         {{"filesRead", 0}, {"skipped", Value::parse(R"([{"file":"letter.txt","why":"notHandHistory"}])")}}},
        {"another player's hands only",
         [](ImportCommands& test) {
             // The file is read and both hands are understood, but zoe is not one of the user's
             // names. They are counted with the name and site they were played under, and as
             // nothing is stored there is no import id.
             write_import_file(test.in("zoe.txt"), store_test::cash_hand(5001, "2024/01/01 21:04:05", "Kepler II", "zoe") +
                                               store_test::cash_hand(5002, "2024/01/01 21:06:05", "Kepler II", "zoe"));
             return std::vector<fs::path>{test.in("zoe.txt")};
         },
         {{"filesRead", 1}, {"imported", 0}, {"notYours", 2}, {"notYoursPlayedBy", {"zoe"}},
          {"notYoursSites", {{"zoe", {"pokerstars"}}}}, {"importId", nullptr}}},
        {"hands already stored",
         [](ImportCommands& test) {
             write_import_file(test.in("twice.txt"), anna_hand(6001) + anna_hand(6002));
             // The first import happens while the case is being made. The report that is checked
             // belongs to the second, which finds both hands there.
             EXPECT_EQ(test.import({test.in("twice.txt")})["imported"], 2);
             return std::vector<fs::path>{test.in("twice.txt")};
         },
         {{"filesRead", 1}, {"imported", 0}, {"duplicates", 2}, {"importId", nullptr}}},
    };
    // The cases share one database, so each uses hand numbers of its own; a repeated number would
    // count as a duplicate.
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const Value report = import(each.make(*this));
        // Only the members a case names are compared, so a case can leave out what it is not
        // about.
        for (const auto& [key, value] : each.expected.items())
            EXPECT_EQ(report[key], value) << key << " in " << report.dump();
        EXPECT_EQ(report["cancelled"], false);
    }
    // Only the imports that stored hands keep a row.
    const Value imports = answer_of("list_imports");
    // The mixed folder, the archive and the first import of twice.txt. The newest comes first, so
    // twice.txt is at index 0.
    ASSERT_EQ(imports.size(), 3u);
    EXPECT_EQ(imports[0]["files"], Value::parse(R"(["twice.txt"])"));
    EXPECT_EQ(imports[0]["hands"], 2);
}

TEST_F(ImportCommands, RemovingAnImportTakesItsHandsAndWakesTheWatcher) {
    write_import_file(in("hands.txt"), anna_hand(7001) + anna_hand(7002) + anna_hand(7003));
    const Value report = import({in("hands.txt")});
    ASSERT_EQ(report["imported"], 3);
    ASSERT_TRUE(report["importId"].is_number_integer());
    EXPECT_EQ(events_named("hands:changed"), 1u);
    // PokerStars is the first site in the answer.
    EXPECT_EQ(answer_of("hands_by_site")[0]["hands"], 3);
    EXPECT_EQ(answer_of("get_hand", {{"id", 7002}, {"site", "pokerstars"}})["id"], 7002);
    // A hand is looked up by its number together with its site, so the same number under another
    // site finds nothing.
    EXPECT_TRUE(answer_of("get_hand", {{"id", 7002}, {"site", "winamax"}}).is_null());

    EXPECT_TRUE(answer_of("remove_import", {{"id", report["importId"]}}).is_null());
    EXPECT_EQ(answer_of("hands_by_site")[0]["hands"], 0);
    EXPECT_EQ(answer_of("list_imports"), Value::array());
    // One event for the import and one for the removal.
    EXPECT_EQ(events_named("hands:changed"), 2u);
    EXPECT_TRUE(wakes_->try_receive().has_value());
    // An id that names no import removes nothing and still succeeds.
    EXPECT_TRUE(answer_of("remove_import", {{"id", 999}}).is_null());
}

TEST_F(ImportCommands, ProgressComesPerFileAndTheLastOneAlways) {
    for (int i = 0; i < 3; ++i)
        write_import_file(in("hh" + std::to_string(i) + ".txt"), anna_hand(8000 + i));
    const Value report = import({in("hh0.txt"), in("hh1.txt"), in("hh2.txt")});
    EXPECT_EQ(report["filesRead"], 3);
    std::vector<Value> progress;
    for (const auto& event : shell_->events())
        if (event.event == "import-progress")
            progress.push_back(Value::parse(event.payload_json));
    // How many events come before the last is left open; the last has to come, with the final
    // totals.
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), (Value{{"filesDone", 3}, {"filesTotal", 3}, {"imported", 3}}));
}

TEST_F(ImportCommands, ASecondImportWhileOneRunsIsRefused) {
    // The mark is set by hand in place of a real import, so the refusal does not depend on timing.
    state_->get<app::Importing>()->running = true;
    auto outcome = call("import_hands", {{"paths", Value::array()}});
    ASSERT_FALSE(outcome.has_value());
    EXPECT_EQ(outcome.error(), "An import is already running");
    // The refused call must leave the mark alone, because it belongs to the import that is still
    // running.
    EXPECT_TRUE(state_->get<app::Importing>()->running);
}

TEST_F(ImportCommands, CancelStopsAfterTheCurrentFileAndKeepsItsHands) {
    for (int i = 0; i < 4; ++i)
        write_import_file(in("hh" + std::to_string(i) + ".txt"), anna_hand(9000 + i));
    // The condition looks at each progress report and asks for the stop at the second file of
    // four. That file is finished first, which gives two files and two hands.
    const auto [report, seen] =
        run_stopping({(root_ / "in").string()}, [](const auto& progress) { return progress.filesDone == 2; });
    EXPECT_TRUE(report.cancelled);
    EXPECT_EQ(report.filesRead, 2u);
    EXPECT_EQ(report.imported, 2u);
    ASSERT_EQ(seen.size(), 2u);
    // Two files done of four, with two hands imported. No report follows the one that asked for
    // the stop.
    EXPECT_EQ(seen.back(), (hands::import::ImportProgress{2, 4, 2}));
    // A cancelled import keeps its row, so the hands it stored can still be removed as one import.
    ASSERT_TRUE(report.importId.has_value());
    EXPECT_EQ(answer_of("list_imports")[0]["hands"], 2);
}

// A store failure part way: the hands of earlier files stay, the imports row
// is closed with their number, and the windows hear of them.
TEST_F(ImportCommands, AFailureAfterSomeHandsClosesTheRowAndTellsTheWindows) {
    write_import_file(in("a.txt"), anna_hand(10001));
    write_import_file(in("b.txt"), anna_hand(10002));
    // The trigger makes the insert of one hand fail and leaves the rest of the database working.
    // a.txt is imported first, so its hand is stored by the time b.txt fails.
    ASSERT_TRUE(database_->with([](db::sqlite::Connection& connection) {
        return connection.batch(
            "CREATE TRIGGER refuse BEFORE INSERT ON hands WHEN NEW.id = 10002 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    })->has_value());
    auto outcome = call("import_hands", {{"paths", {in("a.txt").string(), in("b.txt").string()}}});
    ASSERT_FALSE(outcome.has_value());
    EXPECT_TRUE(outcome.error().starts_with("Could not import the hands: ")) << outcome.error();
    EXPECT_EQ(events_named("hands:changed"), 1u);
    const Value imports = answer_of("list_imports");
    ASSERT_EQ(imports.size(), 1u);
    EXPECT_EQ(imports[0]["hands"], 1);
    // The mark has to be cleared on the failing path too, or each later import would be refused as
    // already running.
    EXPECT_FALSE(state_->get<app::Importing>()->running);
}

// The counts the pages ask for while hands come in are read beside the
// writer: a long write (a folder pass, an import) never holds them.
TEST_F(ImportCommands, CountsAnswerWhileTheWriterIsHeld) {
    write_import_file(in("hands.txt"), anna_hand(11001));
    ASSERT_EQ(import({in("hands.txt")})["imported"], 1);
    // Two signals: holding says that the writer is inside with(), release lets it go. Without the
    // first the counts could be asked before the writer holds anything, and the test would prove
    // nothing.
    std::promise<void> holding;
    std::promise<void> release;
    std::thread writer([&] {
        (void)database_->with([&](db::sqlite::Connection&) {
            holding.set_value();
            release.get_future().wait();
            return 0;
        });
    });
    holding.get_future().wait();
    // Asked from another thread so that this one can stop waiting after a while.
    auto counts = std::async(std::launch::async, [&] {
        return std::pair(answer_of("hands_by_site"), answer_of("data_summary"));
    });
    const bool answered = counts.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    // The writer is released before anything is checked. If the counts did wait for it they can
    // now finish, so the test fails with a message and does not hang at the join.
    release.set_value();
    writer.join();
    EXPECT_TRUE(answered) << "the counts waited for the writer";
    const auto [by_site, summary] = counts.get();
    EXPECT_EQ(by_site[0]["hands"], 1);
    EXPECT_EQ(summary["hands"], 1);
}

// Nothing stored is not an error. Each command answers with its own empty value: an empty text, an
// empty list or null.
TEST_F(ImportCommands, HandCommandsOverAnEmptyDatabase) {
    auto sessions = call("session_hand_histories", {{"sessions", Value::array()}});
    ASSERT_TRUE(sessions.has_value()) << sessions.error();
    // The raw outcome is JSON, so the empty text arrives as a pair of quotes.
    EXPECT_EQ(*sessions, R"("")");
    EXPECT_EQ(answer_of("get_mucked", {{"id", 1}}), Value::array());
    EXPECT_TRUE(answer_of("get_hand_history", {{"id", 1}}).is_null());
    // A negative number is refused while the arguments are read, unlike the unknown number 1
    // above, which is looked up and not found.
    auto refused = call("get_hand", {{"id", -1}});
    ASSERT_FALSE(refused.has_value());
    EXPECT_TRUE(refused.error().starts_with("invalid args `id` for command `get_hand`")) << refused.error();
}

}  // namespace
