// The error of the database's file work (backups, copies): one English text,
// the operating system's or SQLite's own words, never a path.
#pragma once

#include <string>
#include <system_error>

namespace db {

struct IoError {
    std::string message;
    std::error_code code;  // the system's error, when one caused it

    static IoError from(const std::error_code& code) { return IoError{code.message(), code}; }

    // Whether a signal cut the operation short, so that trying again may work.
    bool is_interrupted() const { return code == std::errc::interrupted; }

    // The cause as text.
    const std::string& text() const { return message; }
};

}  // namespace db
