// The application's in-memory hand library, registered once as shared state
// and empty until the first hand command needs it, and the one way commands
// read it: bring it up to date for the hand-history folders, then run an
// operation on it. The mutex is held for the whole step, a full read of every
// folder included, so concurrent callers wait for one another's read; nothing
// leaves the lock but the operation's result.
#pragma once

#include <expected>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>

#include "hands/library/library.hpp"
#include "settings/settings.hpp"
#include "watcher/library_folders.hpp"

namespace app {

struct HandLibrary {
    std::mutex mutex;
    std::optional<hands::library::Library> library;  // none until read, and after a failed read
};

// The texts of the library step.
inline constexpr std::string_view could_not_read_folders = "Could not read the hand history folder";
inline constexpr std::string_view read_the_folders = "Read the hand history folder";

// Makes `held` the library of `folders`: none when there are no folders, the
// held one while it is current, else a fresh read of every folder (logged
// with its hand and refusal counts). A failed read leaves no library held and
// gives the read's error. Call with the library's mutex held.
std::expected<void, std::error_code> bring_up_to_date(std::optional<hands::library::Library>& held,
                                                      const hands::library::SiteFolders& folders);

// The operation's result on the library of `folders`, brought up to date
// under the library's lock; or the error that kept the folders from being
// read, unlogged, for callers that put their own words around it.
template <typename Operation>
auto with_current_library(HandLibrary& state, const hands::library::SiteFolders& folders, Operation&& operation)
    -> std::expected<std::invoke_result_t<Operation&, const hands::library::Library&>, std::error_code> {
    std::lock_guard lock(state.mutex);
    if (auto brought = bring_up_to_date(state.library, folders); !brought)
        return std::unexpected(brought.error());
    if constexpr (std::is_void_v<std::invoke_result_t<Operation&, const hands::library::Library&>>) {
        operation(std::as_const(*state.library));
        return {};
    } else {
        return operation(std::as_const(*state.library));
    }
}

// The failure text of a library step that could not read the folders:
// "Could not read the hand history folder: " and the cause, logged at error level.
std::string library_failed(const std::error_code& error);

// As with_current_library, with a failure as the command's failure text.
template <typename Operation>
auto current_library(HandLibrary& state, const hands::library::SiteFolders& folders, Operation&& operation)
    -> std::expected<std::invoke_result_t<Operation&, const hands::library::Library&>, std::string> {
    auto result = with_current_library(state, folders, std::forward<Operation>(operation));
    if (!result)
        return std::unexpected(library_failed(result.error()));
    if constexpr (std::is_void_v<std::invoke_result_t<Operation&, const hands::library::Library&>>)
        return {};
    else
        return std::move(*result);
}

// The operation's result on the application's library brought up to date
// for the folders read now, or the command's failure text. The folders are
// found before the library's lock is taken, so a slow detection never holds
// up other hand commands.
template <typename Operation>
auto current_library(HandLibrary& state, const settings::Settings& settings, watcher::SiteLookups& lookups,
                     Operation&& operation) {
    return current_library(state, watcher::library_folders(settings, lookups), std::forward<Operation>(operation));
}

}  // namespace app
