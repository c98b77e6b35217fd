// The error of the database's file work (backups, copies): one English text,
// the operating system's or SQLite's own words, never a path.
#pragma once

#include <string>
#include <system_error>

namespace db {

struct IoError {
    std::string message;

    static IoError from(const std::error_code& code) { return IoError{code.message()}; }

    // The cause as text.
    const std::string& text() const { return message; }
};

}  // namespace db
