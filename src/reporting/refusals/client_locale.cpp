/*
 * Keeps one optional locale for the whole process; writer and reader take the same lock, and the
 * reader gets its own copy.
 */
#include "reporting/refusals/client_locale.hpp"

#include <mutex>

namespace reporting::refusals {

namespace {

struct Stored {
    std::mutex mutex;
    std::optional<std::string> locale;
};

Stored& stored() {
    // Created on first use, whichever thread comes first.
    static Stored instance;
    return instance;
}

}  // namespace

void client_locale_known(std::optional<std::string> locale) {
    std::lock_guard lock(stored().mutex);
    stored().locale = std::move(locale);
}

std::optional<std::string> client_locale() {
    std::lock_guard lock(stored().mutex);
    return stored().locale;
}

}  // namespace reporting::refusals
