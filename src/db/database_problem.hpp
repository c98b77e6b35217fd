// Why the hand database is not open or not usable, as the front-end is told:
// the file was written by a newer version of the application, it could not be
// opened for any other reason, it cannot be written now (read-only, disk
// full: new hands are not stored until it can), it is damaged (nothing more
// is written to it), another program holds its lock (new hands wait until it
// lets go), or the file or its folder was deleted or moved while open
// (nothing more is written: it would go to a file nobody opens again). Also
// the verdict of checking a backup's database. A plain value, safe to copy
// between threads.
#pragma once

#include <cstdint>
#include <string>

namespace db {

struct DatabaseProblem {
    enum class Kind { newer_version, could_not_open, cannot_write, damaged, locked, vanished };

    Kind kind = Kind::could_not_open;
    std::uint32_t found = 0;      // newer_version: the file's user_version
    std::uint32_t supported = 0;  // newer_version: the newest version known here

    static DatabaseProblem newer_version(std::uint32_t found, std::uint32_t supported) {
        return DatabaseProblem{Kind::newer_version, found, supported};
    }
    static DatabaseProblem could_not_open() { return DatabaseProblem{}; }
    static DatabaseProblem cannot_write() { return DatabaseProblem{Kind::cannot_write}; }
    static DatabaseProblem damaged() { return DatabaseProblem{Kind::damaged}; }
    static DatabaseProblem locked() { return DatabaseProblem{Kind::locked}; }
    static DatabaseProblem vanished() { return DatabaseProblem{Kind::vanished}; }

    friend bool operator==(const DatabaseProblem&, const DatabaseProblem&) = default;
};

// The problem as compact JSON tagged by "kind":
// {"kind":"newerVersion","found":27,"supported":26}, {"kind":"couldNotOpen"},
// {"kind":"cannotWrite"}, {"kind":"damaged"}, {"kind":"locked"} or
// {"kind":"vanished"}.
std::string to_json(const DatabaseProblem& problem);

}  // namespace db
