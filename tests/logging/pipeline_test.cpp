/*
 * Runs build() on real folders and streams and checks which lines come out where. An event passes
 * the filter first, then gets its time from the clock in the settings and goes to the daily file,
 * the console or both. File lines wait in a queue, so the tests read a file only after the guard
 * is destroyed or flush_for has returned true. The fixture's clock stands still until a test moves
 * it, which makes times and file names predictable.
 */
#include "logging/pipeline.hpp"

#include <algorithm>

#include <gtest/gtest.h>

#include "temp_folder.hpp"

namespace logging {
namespace {

using namespace std::chrono;
using testing_support::file_names;
using testing_support::read_file;
using testing_support::TempFolder;
using testing_support::write_file;

// The default of noon is where the 12:00:00 in the expected lines comes from.
TimePoint at(year_month_day day, hours hour = hours{12}) {
    return sys_days{day} + hour;
}

// Settings with a clock the test moves and complaints kept for checking.
struct Fixture {
    // Both callbacks capture copies of the shared pointers, not the fixture itself. The test and
    // the pipeline therefore see the same time and the same list of complaints, even through a
    // copy of the settings.
    explicit Fixture(std::string filter, std::optional<std::filesystem::path> folder) {
        settings.filter_text = std::move(filter);
        settings.folder = std::move(folder);
        // The time is read through the pointer on each call, so assigning to *now moves the clock
        // of a pipeline that is already built.
        settings.clock = [now = now] { return *now; };
        settings.complain = [complaints = complaints](std::string_view line) {
            complaints->emplace_back(line);
        };
    }

    std::shared_ptr<TimePoint> now = std::make_shared<TimePoint>(at(2026y / March / 3));
    std::shared_ptr<std::vector<std::string>> complaints = std::make_shared<std::vector<std::string>>();
    Settings settings;
};

// What logging::log does with an installed pipeline.
void log_through(const Pipeline& pipeline, Level level, std::string_view target, std::string_view message,
                 std::vector<Field> fields = {}) {
    // The filter is asked before the Event is made, so a dropped event costs no string copies and
    // its fields are not moved.
    if (pipeline.allows(level, target))
        pipeline.write(Event{level, std::string(target), std::string(message), std::move(fields)});
}

// The directive for "settings" lets its debug event through, while the plain "info" holds for
// other targets and drops the debug event of "hands". Three of the four events reach the file.
TEST(Pipeline, FileHoldsWhatPassedTheFilter) {
    TempFolder folder;
    Fixture fixture("settings=debug,info", folder.path());
    {
        // The inner block ends the guard's life before the file is read; without it the last lines
        // could still be in the queue.
        Built built = build(fixture.settings);
        ASSERT_TRUE(built.guard);
        log_through(*built.pipeline, Level::debug, "settings", "Settings read", {text("path", "a b")});
        log_through(*built.pipeline, Level::debug, "hands", "Hand parsed");
        log_through(*built.pipeline, Level::info, "hands", "Hands imported", {field("count", 12)});
        log_through(*built.pipeline, Level::error, "app", "Could not save\nsettings");
    }  // the guard writes out the queue
    EXPECT_TRUE(fixture.complaints->empty());
    EXPECT_EQ(read_file(folder.path() / "tarsk-hud.2026-03-03.log"),
              "2026-03-03T12:00:00.000000Z DEBUG settings: Settings read path=\"a b\"\n"
              "2026-03-03T12:00:00.000000Z  INFO hands: Hands imported count=12\n"
              "2026-03-03T12:00:00.000000Z ERROR app: Could not save\\nsettings\n");
}

TEST(Pipeline, FilterTextDecidesOrFallsBackToInfo) {
    struct Case {
        std::string filter;
        std::vector<std::string> complaints;
        bool debug_passes;
        bool info_passes;
    };
    // One unreadable directive discards the whole filter text and puts info in its place, with a
    // single complaint that names the text and the directive.
    const Case cases[] = {
        {"", {}, false, false},
        {"debug", {}, true, true},
        {"info", {}, false, true},
        {"hands=loud",
         {"Could not read the log level \"hands=loud\": \"loud\" in the directive \"hands=loud\" is not one of "
          "off, error, warn, info, debug, trace. Using info."},
         false,
         true},
    };
    for (const Case& c : cases) {
        Fixture fixture(c.filter, std::nullopt);
        Built built = build(fixture.settings);
        EXPECT_EQ(*fixture.complaints, c.complaints) << c.filter;
        EXPECT_EQ(built.pipeline->allows(Level::debug, "settings"), c.debug_passes) << c.filter;
        EXPECT_EQ(built.pipeline->allows(Level::info, "settings"), c.info_passes) << c.filter;
        // No folder was set, so there is no file to write out and the guard is empty.
        EXPECT_FALSE(built.guard);
    }
}

TEST(Pipeline, FolderThatCannotBeMadeGivesNoFile) {
    TempFolder folder;
    write_file(folder.path() / "plain", "a file, not a folder");
    // A regular file cannot have a folder beneath it, so creating this path fails whatever rights
    // the test runs with.
    std::filesystem::path blocked = folder.path() / "plain" / "logs";
    Fixture fixture("info", blocked);

    Built built = build(fixture.settings);

    EXPECT_FALSE(built.guard);
    ASSERT_EQ(fixture.complaints->size(), 1u);
    // Only the start is compared, because the reason after the colon comes from the system.
    EXPECT_TRUE(fixture.complaints->front().starts_with("Could not open a log file in " + blocked.string() + ": "))
        << fixture.complaints->front();
    // Logging still works, only without a file.
    log_through(*built.pipeline, Level::error, "app", "Still here");
    // With no file there is nothing to wait for, so the flush has to report success rather than
    // time out.
    EXPECT_TRUE(built.pipeline->flush_for(milliseconds{10}));
}

TEST(Pipeline, ConsoleGetsTheSameLinesColouredOnlyWhenAsked) {
    for (bool colour : {false, true}) {
        char* buffer = nullptr;
        std::size_t size = 0;
        // The stream sets buffer and size only when it is flushed or closed. That is why fclose
        // comes before the string is made, and why the buffer has to be freed afterwards. Nothing
        // flushes the pipeline before that, so console lines must be in the stream as soon as the
        // write returns.
        std::FILE* console = open_memstream(&buffer, &size);
        ASSERT_NE(console, nullptr);
        Fixture fixture("info", std::nullopt);
        fixture.settings.console = console;
        fixture.settings.colour = colour;
        Built built = build(fixture.settings);
        log_through(*built.pipeline, Level::warn, "frontend", "Slow page");
        log_through(*built.pipeline, Level::debug, "frontend", "Hidden");
        std::fclose(console);
        std::string written(buffer, size);
        std::free(buffer);
        // The padding belongs to the coloured part, so the space before WARN stands inside the
        // escape codes.
        if (colour)
            EXPECT_NE(written.find("\x1b[33m WARN\x1b[0m"), std::string::npos) << written;
        else
            EXPECT_EQ(written, "2026-03-03T12:00:00.000000Z  WARN frontend: Slow page\n");
    }
}

TEST(Pipeline, StartsADailyFileEachUtcDayAndKeepsSeven) {
    TempFolder folder;
    // These eight files and the three days logged below make eleven daily files. Seven are kept,
    // so the four oldest, 20 to 23 February, have to go.
    for (int day = 20; day <= 27; ++day)
        write_file(folder.path() / fmt::format("tarsk-hud.2026-02-{}.log", day), "old\n");
    // Neither of these two names carries a date in the daily pattern, so they are not counted
    // among the seven and not removed.
    write_file(folder.path() / "tarsk-hud.log", "not a daily file\n");
    write_file(folder.path() / "notes.txt", "unrelated\n");

    Fixture fixture("info", folder.path());
    *fixture.now = at(2026y / March / 1, hours{23});
    {
        // The clock moves between writes without a flush, so each line has to get its time when it
        // is written, not when the queue is emptied. The step from 23:00 to 00:00 shows that the
        // new file begins at midnight UTC.
        Built built = build(fixture.settings);
        log_through(*built.pipeline, Level::info, "app", "First day");
        *fixture.now = at(2026y / March / 2, hours{0});
        log_through(*built.pipeline, Level::info, "app", "Second day");
        *fixture.now = at(2026y / March / 3, hours{8});
        log_through(*built.pipeline, Level::info, "app", "Third day");
        log_through(*built.pipeline, Level::info, "app", "Third day again");
    }

    EXPECT_EQ(file_names(folder.path()),
              (std::set<std::string>{"notes.txt", "tarsk-hud.log", "tarsk-hud.2026-02-24.log",
                                     "tarsk-hud.2026-02-25.log", "tarsk-hud.2026-02-26.log",
                                     "tarsk-hud.2026-02-27.log", "tarsk-hud.2026-03-01.log",
                                     "tarsk-hud.2026-03-02.log", "tarsk-hud.2026-03-03.log"}));
    EXPECT_EQ(read_file(folder.path() / "tarsk-hud.2026-03-01.log"),
              "2026-03-01T23:00:00.000000Z  INFO app: First day\n");
    EXPECT_EQ(read_file(folder.path() / "tarsk-hud.2026-03-02.log"),
              "2026-03-02T00:00:00.000000Z  INFO app: Second day\n");
    EXPECT_EQ(read_file(folder.path() / "tarsk-hud.2026-03-03.log"),
              "2026-03-03T08:00:00.000000Z  INFO app: Third day\n"
              "2026-03-03T08:00:00.000000Z  INFO app: Third day again\n");
}

TEST(Pipeline, AppendsToTodaysFileAndCreatesTheFolder) {
    TempFolder folder;
    // Neither "deep" nor "logs" exists yet, so the missing parent has to be created as well.
    std::filesystem::path logs = folder.path() / "deep" / "logs";
    Fixture fixture("info", logs);
    // Each pass builds a new pipeline and destroys it at the end of the body, which writes out its
    // line. The second pass then finds the file of the same day and must append to it, not empty
    // it.
    for (std::string_view message : {"Before restart", "After restart"}) {
        Built built = build(fixture.settings);
        log_through(*built.pipeline, Level::info, "app", message);
    }
    EXPECT_EQ(read_file(logs / "tarsk-hud.2026-03-03.log"),
              "2026-03-03T12:00:00.000000Z  INFO app: Before restart\n"
              "2026-03-03T12:00:00.000000Z  INFO app: After restart\n");
}

TEST(Pipeline, FlushMakesTheFileCurrentWhileRunning) {
    TempFolder folder;
    Fixture fixture("info", folder.path());
    Built built = build(fixture.settings);
    for (int i = 0; i < 1000; ++i)
        log_through(*built.pipeline, Level::info, "app", "Line", {field("n", i)});
    // The guard is still alive here, so only this flush can have brought the lines to the file.
    // The ten seconds are an upper limit for the wait, and true means the queue was written in
    // time.
    ASSERT_TRUE(built.pipeline->flush_for(seconds{10}));
    std::string content = read_file(folder.path() / "tarsk-hud.2026-03-03.log");
    // The count shows that none of the 1000 lines was lost, and the ending that the last one
    // written is also last in the file.
    EXPECT_EQ(std::ranges::count(content, '\n'), 1000);
    EXPECT_TRUE(content.ends_with("n=999\n"));
}

}  // namespace
}  // namespace logging
