// Folder synchronisation: only what changed is read, each file with its
// record in one savepoint of a transaction that several files share.
#include <fstream>

#include <gtest/gtest.h>

#include "db/hands/store_batch.hpp"
#include "db/hands/sync.hpp"
#include "hand_texts.hpp"
#include "overlay/sim/simulator_folder.hpp"
#include "store_support.hpp"

namespace {

namespace fs = std::filesystem;
using store_test::cash_hand;
using store_test::tournament_hand;

// The files the warnings name, in order.
std::vector<std::string> named_files(const db_test::LogCapture& log) {
    // Only events at level warn count, and of those only fields called "file". The result keeps
    // the order of the log and any duplicates, so a file warned about twice would show up twice.
    std::vector<std::string> files;
    for (const auto& event : log.events())
        for (const logging::Field& field : event.fields)
            if (event.level == logging::Level::warn && field.name == "file")
                files.push_back(field.value);
    return files;
}

// Each test gets the connection, zone and temporary folder that the base fixture supplies, plus an
// empty folder for its hand files.
class SyncFolder : public store_test::StoreFixture {
protected:
    // The folder must exist before the first sync, because a folder that can't be listed is an
    // error and not an empty pass. The member initialiser of hands_folder has already run when
    // this body starts.
    SyncFolder() { fs::create_directories(hands_folder); }

    // Opening without an append flag replaces a file that is already there, which the tests use to
    // change a known file. Binary mode keeps the bytes as given, so no line end is translated and
    // sizes stay exact.
    void write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // A failed sync marks the test as failed but doesn't stop it: the caller gets an empty Synced
    // instead. That is also the result of a pass with nothing to do, so a comparison with Synced{}
    // means something only together with the expectation in here.
    db::hands::Synced sync(const std::vector<std::string>& names = {"anna"}) {
        auto synced = db::hands::sync_folder(connection, hands_folder, sites::SiteId::pokerstars, names, zone,
                                                   overlay::sim::is_the_simulators);
        EXPECT_TRUE(synced) << synced.error().text();
        return synced.value_or(db::hands::Synced{});
    }

    fs::path hands_folder = folder / "hands";
};

// Follows one folder through three passes: all files new, nothing changed, one file grown.
TEST_F(SyncFolder, ReadsOnlyWhatChanged) {
    write(hands_folder / "a.txt", cash_hand(1, "2024/01/01 20:00:00"));
    // The upper-case extension and the subfolder must not hide this file, while notes.md must be
    // passed over. The count of two rows in files_read at the end checks both.
    write(hands_folder / "sub" / "b.TXT", cash_hand(2, "2024/01/01 20:10:00", "T", "zed"));
    write(hands_folder / "notes.md", "not a hand history");
    auto first = sync();
    EXPECT_EQ(first, (db::hands::Synced{2, 1, 1, 0, 0, 0, 2}));
    // With no file touched in between, all the counts of the second pass are zero.
    EXPECT_EQ(sync(), db::hands::Synced{});

    // Appending leaves hand 1 at the head of the file. The pass must count one file and one added
    // hand, so hand 1, stored already, isn't counted as added again.
    std::ofstream(hands_folder / "a.txt", std::ios::app) << cash_hand(3, "2024/01/01 20:20:00");
    auto grown = sync();
    EXPECT_EQ(grown.files, 1u);
    EXPECT_EQ(grown.added, 1u);
    EXPECT_EQ(grown.new_names, 0u);
    // Still two rows: the record of the grown a.txt takes the place of its old one and isn't added
    // beside it.
    EXPECT_EQ(db_test::value<std::int64_t>(connection, "SELECT count(*) FROM files_read"), 2);
}

// A pass taken in slices of no time stores one file per slice, and all its
// slices store what one whole pass stores.
TEST_F(SyncFolder, APassInSlicesStoresOneFilePerSliceAtLeast) {
    for (int file = 0; file < 4; ++file)
        write(hands_folder / ("HH" + std::to_string(file) + ".txt"),
              cash_hand(static_cast<std::uint64_t>(100 + file), "2024/01/01 20:00:00"));
    // This file is stored by the first sync and never rewritten, so of the five files in the
    // folder only the four HH files have something new for the sliced pass.
    write(hands_folder / "A-known.txt", cash_hand(99, "2024/01/01 19:00:00"));
    ASSERT_EQ(sync().files, 5u);
    for (int file = 0; file < 4; ++file)
        write(hands_folder / ("HH" + std::to_string(file) + ".txt"),
              cash_hand(static_cast<std::uint64_t>(200 + file), "2024/01/01 21:00:00"));

    // The pass is one object that lives across the slices: it holds the listing and the running
    // counts, and each call of store_some goes on where the last one stopped.
    auto pass = db::hands::FolderPass::list(hands_folder, overlay::sim::is_the_simulators);
    ASSERT_TRUE(pass);
    std::vector<std::size_t> files_after_each;
    for (;;) {
        // A limit of zero milliseconds is used up at once, yet each call must still store one
        // file. Otherwise a pass with a short limit would never get to its end and this loop
        // wouldn't finish.
        auto more = pass->store_some(connection, sites::SiteId::pokerstars, {"anna"}, zone,
                                     overlay::sim::is_the_simulators, std::chrono::milliseconds(0));
        ASSERT_TRUE(more) << more.error().text();
        // The counts add up over the pass and aren't reset for each slice, hence 1, 2, 3, 4 and
        // not four times 1.
        files_after_each.push_back(pass->synced().files);
        // The call that stores the last file already answers false. An extra empty call at the end
        // would add a fifth entry, a second 4, to the list.
        if (!*more)
            break;
    }
    // The file known as it is takes no slice of its own.
    EXPECT_EQ(files_after_each, (std::vector<std::size_t>{1, 2, 3, 4}));
    EXPECT_EQ(pass->synced().added, 4u);
    // An ordinary sync finds nothing left to do, so the slices recorded their files just as a
    // whole pass does.
    EXPECT_EQ(sync(), db::hands::Synced{});
}

// Files stored together share one transaction; a file that fails is undone
// alone, and the files stored before it are committed without it.
TEST_F(SyncFolder, AFailingFileOfABatchIsUndoneAloneAndTheFilesBeforeItAreKept) {
    // A scratch table, made before the batch has opened its transaction, so undoing a file can't
    // take the table away with it.
    ASSERT_TRUE(connection.batch("CREATE TABLE stored (file INTEGER)"));
    db::hands::StoreBatch batch(connection);
    // The row goes in before the failure, so that a failing file has something to undo. The second
    // insert fails because its table doesn't exist, and TRY hands that error back out of the
    // callback to the batch.
    const auto store = [&](std::int64_t file, bool fails) {
        return batch.store([&](db::hands::StoreSums&) -> std::expected<std::int64_t, db::hands::StoreError> {
            TRY(connection.execute("INSERT INTO stored (file) VALUES (?1)", file));
            if (fails)
                TRY(connection.execute("INSERT INTO no_such_table VALUES (1)"));
            return file;
        });
    };
    EXPECT_TRUE(store(1, false));
    EXPECT_TRUE(store(2, false));
    // SQLite leaves autocommit mode while a transaction is open. It is still off after two stores,
    // so neither of them has committed.
    EXPECT_FALSE(connection.autocommit()) << "the two files share one open transaction";
    EXPECT_EQ(db_test::value<std::int64_t>(connection, "PRAGMA temp_store"), 0)
        << "only the batch's own transaction keeps its journals in memory";
    // The row of file 3 was inserted before the error, so its absence from "1,2" below shows that
    // the file was rolled back, while files 1 and 2 were committed by the same call.
    EXPECT_FALSE(store(3, true));
    EXPECT_TRUE(connection.autocommit()) << "the files before the failing one are committed";
    EXPECT_EQ(db_test::value<std::string>(connection, "SELECT group_concat(file) FROM stored"), "1,2");

    // The batch goes on in a new transaction, committed when asked.
    EXPECT_TRUE(store(4, false));
    // Without this call the row of file 4 would stay in the open transaction and autocommit would
    // still be off.
    EXPECT_TRUE(batch.commit());
    EXPECT_TRUE(connection.autocommit());
    EXPECT_EQ(db_test::value<std::string>(connection, "SELECT group_concat(file) FROM stored"), "1,2,4");
}

// The counters, last-seen times and pre-summed rows of a transaction's
// files are summed in memory and written at its commit: the tables must end
// as if each file had been stored in a transaction of its own, the sums of
// a file that failed left out. The files share players, quarter hours and a
// session, and a later file holds an older hand (last seen moves forward
// only).
TEST_F(SyncFolder, FilesStoredTogetherSumAsFilesStoredOneByOne) {
    // Hands 1, 2 and 3 (20:00, 20:05, 20:10) fall in the same quarter hour although they come from
    // two files, and hand 4 at 20:16 falls in the next one. Sums for one key therefore have to be
    // merged across files.
    std::vector<std::string> texts = {
        cash_hand(1, "2024/01/01 20:00:00") + cash_hand(2, "2024/01/01 20:05:00", "T2"),
        cash_hand(3, "2024/01/01 20:10:00") + cash_hand(4, "2024/01/01 20:16:00", "T1", "anna", "EUR"),
        cash_hand(5, "2024/01/01 20:20:00", "T1", "anna", "USD", "bob"),  // fails below
        cash_hand(6, "2024/01/01 19:00:00") + tournament_hand(7, 77, "2024/01/01 20:30:00", "II"),
        cash_hand(8, "2024/01/01 20:40:00", "T3", "anna", ""),
    };
    // Real texts fill the list up to twelve at most, after the five made-up ones.
    for (const std::string& text : store_test::real_texts())
        if (texts.size() < 12)
            texts.push_back(text);
    const std::vector<std::string> names = {"anna", store_test::real_hero};
    // Index 2 puts the failure between good files: texts 0 and 1 are waiting in the transaction
    // when it happens, and the texts after it need a new one.
    constexpr std::size_t failing = 2;

    db::hands::StoreBatch batch(connection);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto stored = batch.store([&](db::hands::StoreSums& sums) -> std::expected<std::size_t, db::hands::StoreError> {
            const db::hands::Stored one =
                TRY(db::hands::store_hands(connection, texts[i], sites::SiteId::pokerstars, names, zone,
                                           std::nullopt, sums));
            // The failure comes after store_hands has finished, when the rows are in the tables
            // and the numbers in the sums. Both have to be taken back, not just the rows.
            if (i == failing)
                TRY(connection.execute("INSERT INTO no_such_table VALUES (1)"));
            return one.added;
        });
        EXPECT_EQ(bool(stored), i != failing);
    }
    // The last files are still in an open transaction here, and the tables can be compared only
    // once their sums have been written.
    ASSERT_TRUE(batch.commit());

    // The reference is a second database in a folder of its own. The folder is declared before the
    // connection, so the connection is destroyed first and doesn't outlive the folder object.
    db_test::TempFolder other_folder;
    db::sqlite::Connection one_by_one = store_test::migrated(other_folder);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The reference never sees the failing text, so anything it left behind in the batch's
        // database shows up as a difference.
        if (i == failing)
            continue;
        auto transaction = db::sqlite::Transaction::begin(one_by_one);
        ASSERT_TRUE(transaction);
        ASSERT_TRUE(db::hands::store_hands(one_by_one, texts[i], sites::SiteId::pokerstars, names, zone,
                                           std::nullopt));
        ASSERT_TRUE(transaction->commit());
    }
    // Two databases without any counters would also compare equal, so this makes sure there were
    // sums to get wrong.
    EXPECT_GT(db_test::value<std::int64_t>(connection, "SELECT count(*) FROM counters"), 0);
    EXPECT_EQ(store_test::differences(store_test::everything(one_by_one), everything()), "");
}

TEST_F(SyncFolder, AFileThatIsNotUtf8IsRecordedAndLeftUntilItChanges) {
    // The bytes 0xFF and 0xFE occur nowhere in valid UTF-8, so the text can't be decoded even
    // though it begins like a PokerStars file.
    write(hands_folder / "bad.txt", std::string("PokerStars \xff\xfe"));
    db_test::LogCapture log;
    EXPECT_EQ(sync(), (db::hands::Synced{1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(log.count("A hand history file is not UTF-8 text, left until it changes"), 1u);
    EXPECT_EQ(named_files(log), std::vector<std::string>{"bad.txt"});
    // The file gets a record with an empty list of heroes. That record is what makes the next sync
    // pass it over.
    EXPECT_EQ(db_test::value<std::string>(connection, "SELECT heroes FROM files_read"), "[]");
    EXPECT_EQ(sync(), db::hands::Synced{});
}

// A file over the limit is never opened; one of exactly the limit is read
// (the sparse files below end in 50 MB of NUL bytes).
TEST_F(SyncFolder, AFileOverTheSizeLimitIsRecordedUnreadAndLeftUntilItChanges) {
    constexpr std::string_view too_big = "A hand history file is too big to read (over 50 MB), left until it changes";
    write(hands_folder / "a.txt", cash_hand(1, "2024/01/01 20:00:00"));
    write(hands_folder / "huge.txt", cash_hand(2, "2024/01/01 20:10:00"));
    // Growing a file this way keeps its first bytes, so a valid hand stays at its head. If the
    // file were read in spite of its size, two hands would be counted below instead of one.
    fs::resize_file(hands_folder / "huge.txt", hands::library::largest_hand_history_file + 1);
    db_test::LogCapture log;
    EXPECT_EQ(sync(), (db::hands::Synced{2, 1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(log.count(too_big), 1u);
    EXPECT_EQ(named_files(log), std::vector<std::string>{"huge.txt"});
    EXPECT_EQ(db_test::value<std::int64_t>(connection, "SELECT count(*) FROM hands"), 1);
    EXPECT_EQ(db_test::value<std::string>(connection, "SELECT heroes FROM files_read WHERE path LIKE '%huge.txt'"),
              "[]");
    EXPECT_EQ(sync(), db::hands::Synced{});
    // Still one warning after two passes: a file left alone isn't warned about again.
    EXPECT_EQ(log.count(too_big), 1u);

    // One byte less brings the file to exactly the limit. The changed size also makes its record
    // out of date, so it is read now, and hand 2 is added despite the NUL bytes after it.
    fs::resize_file(hands_folder / "huge.txt", hands::library::largest_hand_history_file);
    const auto read = sync();
    EXPECT_EQ(read.files, 1u);
    EXPECT_EQ(read.added, 1u);
    EXPECT_EQ(log.count(too_big), 1u);
}

// Both halves make the sync read a file that hasn't changed on disk, first through its recorded
// parser number and then by dropping what is known of it.
TEST_F(SyncFolder, AnotherParserNumberOrForgettingReadsFilesAgain) {
    write(hands_folder / "a.txt", cash_hand(1, "2024/01/01 20:00:00"));
    sync();
    // A record with the number 12 no longer matches the 13 that the sync writes, which is enough
    // to have the file read again.
    db_test::exec(connection, "UPDATE files_read SET parser = 12");
    EXPECT_EQ(sync().files, 1u);
    EXPECT_EQ(db_test::value<std::int64_t>(connection, "SELECT parser FROM files_read"), 13);
    ASSERT_TRUE(db::hands::read_everything_again(connection));
    auto again = sync({"anna"});
    EXPECT_EQ(again.files, 1u);
    // Hand 1 is in the database already, so reading its file again counts the file but adds no
    // hand.
    EXPECT_EQ(again.added, 0u);
}

TEST_F(SyncFolder, TheSimulatorsFolderIsNeverRead) {
    // An empty marker file is enough, since its presence counts and not its content.
    write(hands_folder / std::string(overlay::sim::marker_file), "");
    write(hands_folder / "a.txt", cash_hand(1, "2024/01/01 20:00:00"));
    EXPECT_EQ(sync(), db::hands::Synced{});
    // The files of such a folder aren't recorded either, unlike a file that is too big or not
    // UTF-8.
    EXPECT_EQ(db_test::value<std::int64_t>(connection, "SELECT count(*) FROM files_read"), 0);
}

TEST_F(SyncFolder, AFolderThatCannotBeListedIsAnError) {
    // Calls sync_folder directly, because the fixture's own helper treats an error as a test
    // failure.
    auto synced = db::hands::sync_folder(connection, folder / "missing", sites::SiteId::pokerstars, {}, zone,
                                                 overlay::sim::is_the_simulators);
    ASSERT_FALSE(synced);
    EXPECT_NE(synced.error().io(), nullptr);
    EXPECT_EQ(synced.error().text().find(folder.path().string()), std::string::npos);  // no path in the message
}

// "/h/f2/c.txt" also starts with the characters "/h/f", so a plain prefix comparison would forget
// three records. Only the two below the folder itself may go.
TEST_F(SyncFolder, ForgettingUnderAFolderComparesWholeComponents) {
    db_test::exec(connection, "INSERT INTO files_read (path, size, mtime, heroes, parser) VALUES "
                              "('/h/f/a.txt', 1, '', '[]', 13), ('/h/f/sub/b.txt', 1, '', '[]', 13), "
                              "('/h/f2/c.txt', 1, '', '[]', 13)");
    EXPECT_EQ(db::hands::forget_files_read_under(connection, {"/h/f"}).value(), 2u);
    EXPECT_EQ(db_test::value<std::string>(connection, "SELECT path FROM files_read"), "/h/f2/c.txt");
}

TEST(MtimeText, HasNineDigitsOfNanoseconds) {
    // The nanoseconds are padded with zeros to nine digits. Without the padding 5 ns would be
    // written as ".5" and look like half a second.
    EXPECT_EQ(db::hands::mtime_text(hands::library::FileTime{1700000000, 5}), "1700000000.000000005");
    // A missing time and one with negative seconds both give the empty text.
    EXPECT_EQ(db::hands::mtime_text(std::nullopt), "");
    EXPECT_EQ(db::hands::mtime_text(hands::library::FileTime{-1, 0}), "");
}

}  // namespace
