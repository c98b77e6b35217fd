/*
 * Checks tail(), which picks the newest log file in a folder, leaves out lines that must not leave
 * the computer and returns up to the given number of last lines. The result has no line feed at
 * its end. When there is no usable log file the answer is an empty string, not an error.
 */
#include "logging/tail.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "temp_folder.hpp"

namespace logging {
namespace {

using testing_support::TempFolder;
using testing_support::write_file;

// Numbers start at 1 and each line ends with a line feed, so the last line reads n=count.
std::string numbered_lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += fmt::format("2026-03-03T12:00:00.000000Z  INFO app: Line n={}\n", i);
    return text;
}

TEST(Tail, ReadsTheNewestLogFile) {
    TempFolder folder;
    write_file(folder.path() / "tarsk-hud.2026-03-02.log", "second of March\n");
    write_file(folder.path() / "tarsk-hud.2026-03-03.log", "third of March\n");
    // This file is written last and also sorts last by name, so picking the newest without
    // checking the name pattern would return it.
    write_file(folder.path() / "zzz.txt", "not a log\n");
    EXPECT_EQ(tail(folder.path(), 10), "third of March");
}

TEST(Tail, EmptyWhenThereIsNothingToRead) {
    TempFolder folder;
    write_file(folder.path() / "notes.txt", "x\n");
    write_file(folder.path() / "tarsk.log", "too short a name\n");
    write_file(folder.path() / "other-app.2026-03-03.log", "someone else's\n");
    EXPECT_EQ(tail(folder.path(), 10), "");
    // A folder that does not exist must not throw.
    EXPECT_EQ(tail(folder.path() / "missing", 10), "");

    // The byte 0xFF never occurs in UTF-8. One such byte makes the whole file unreadable for
    // tail(), so not even the text before it is returned.
    write_file(folder.path() / "tarsk-hud.2026-03-03.log", "bad \xFF byte\n");
    EXPECT_EQ(tail(folder.path(), 10), "");
}

TEST(Tail, KeepsTheLastLinesWithoutTrailingLineFeed) {
    TempFolder folder;
    write_file(folder.path() / "tarsk-hud.2026-03-03.log", numbered_lines(10));

    // Asking for 80 lines of a file with ten gives all ten.
    std::string all = tail(folder.path(), 80);
    // Only the final line feed is taken off.
    EXPECT_EQ(all, numbered_lines(10).substr(0, numbered_lines(10).size() - 1));
    EXPECT_EQ(tail(folder.path(), 2),
              "2026-03-03T12:00:00.000000Z  INFO app: Line n=9\n"
              "2026-03-03T12:00:00.000000Z  INFO app: Line n=10");
    EXPECT_EQ(tail(folder.path(), 0), "");
}

TEST(Tail, DropsLinesThatStayOnTheComputer) {
    TempFolder folder;
    // Ten lines go in and four come out. The local_only target is dropped, and so are certain
    // messages of other targets. For a refused hand the site decides: one of the three is kept.
    // The two adjoining literals that end in "reason=x" form a single line.
    write_file(folder.path() / "tarsk-hud.2026-03-03.log",
               "kept one\r\n"
               "2026-03-03T12:00:00.000000Z  WARN local_only: Hand refused text=\"Seat 1: Bob\"\n"
               "2026-03-03T12:00:00.000000Z  WARN hands: The parser refused a hand site=GgPoker reason=x\n"
               "2026-03-03T12:00:00.000000Z  WARN hands: The parser refused a hand site=Winamax reason=x\n"
               "2026-03-03T12:00:00.000000Z  WARN hands: The parser refused a hand site=PokerStars reason=x\n"
               "2026-03-03T12:00:00.000000Z  WARN db: A stored hand no longer parses reason=x\n"
               "2026-03-03T12:00:00.000000Z  WARN db: An all-in's stored hand no longer parses, kept at its net "
               "reason=x\n"
               "2026-03-03T12:00:00.000000Z  WARN hands: Could not read a tournament summary reason=x\n"
               "\n"
               "kept last\n");
    // The "\r\n" after the first line comes back as a plain line feed, and the blank line is kept
    // as a line of its own.
    EXPECT_EQ(tail(folder.path(), 80),
              "kept one\n"
              "2026-03-03T12:00:00.000000Z  WARN hands: The parser refused a hand site=PokerStars reason=x\n"
              "\n"
              "kept last");
    EXPECT_EQ(tail(folder.path(), 1), "kept last");
}

}  // namespace
}  // namespace logging
