// The error of the hand store and of most database reads: exactly one of an
// SQLite error, an I/O error (a folder that cannot be listed) or a JSON error
// (a JSON column that cannot be written or read). Its text is the inner
// error's own, with nothing added: commands put their own sentence before
// it. A plain value, safe to copy between threads.
#pragma once

#include <string>
#include <variant>

#include "db/io_error.hpp"
#include "db/sqlite.hpp"
#include "json/json.hpp"

namespace db::hands {

class StoreError {
public:
    // Implicit, so that TRY passes each kind of inner error on unchanged.
    StoreError(sqlite::Error error) : error_(std::move(error)) {}
    StoreError(IoError error) : error_(std::move(error)) {}
    StoreError(json::Error error) : error_(std::move(error)) {}

    // The inner error's own text.
    std::string text() const {
        return std::visit([](const auto& inner) -> std::string { return inner.text(); }, error_);
    }

    // The I/O error, when that is what this is.
    const IoError* io() const { return std::get_if<IoError>(&error_); }

    // The SQLite error, when that is what this is.
    const sqlite::Error* sqlite() const { return std::get_if<sqlite::Error>(&error_); }

private:
    std::variant<sqlite::Error, IoError, json::Error> error_;
};

}  // namespace db::hands
