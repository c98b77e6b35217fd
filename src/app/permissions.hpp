// Which commands each window may call, granted from the windows each command
// declares. Every grant names one window label pattern, a glob matched against
// the whole label with case ("*" any run of characters, the empty run
// included; "?" one character); a call is admitted when one grant of its
// command matches the calling window's label, so a name that no command
// declares is refused like any command the window may not call. Built once at
// start-up and only read afterwards, from any thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/command_table.hpp"

namespace app {

// The refusal text: "Command {} not allowed by ACL".
std::string not_allowed(std::string_view command);

// Whether the glob `pattern` matches the whole of `text`.
bool glob_matches(std::string_view pattern, std::string_view text);

// The shell's own operations that pages call through the same bridge.
inline constexpr std::string_view emit_operation = "event:emit";
inline constexpr std::string_view emit_to_operation = "event:emit_to";
// The calling window's own frame: its title, whether its page is asked
// before the user's close goes ahead, and its page closing it.
inline constexpr std::string_view set_title_operation = "window:set_title";
inline constexpr std::string_view ask_before_close_operation = "window:ask_before_close";
inline constexpr std::string_view close_operation = "window:close";
// The application's version.
inline constexpr std::string_view version_operation = "app:version";
// The calling window given the keyboard and kept above the others, or let go.
inline constexpr std::string_view bring_forward_operation = "window:bring_forward";
// The main window opens the replay window on a hand, or brings the open one forward.
inline constexpr std::string_view open_replay_operation = "window:open_replay";

class Permissions {
public:
    // The application's table: `commands` and the shell's own operations,
    // each granted to the windows it declares.
    static Permissions application(const CommandTable& commands);

    // Grants every command of the table to the windows it declares.
    void grant(const CommandTable& commands);

    // Grants `command` to every window whose label matches `pattern`.
    void grant(std::string_view pattern, std::string_view command);

    // Whether the window labelled `label` may call `command`.
    bool allows(std::string_view label, std::string_view command) const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    // Command key -> the window patterns granted it.
    std::unordered_map<std::string, std::vector<std::string>, Hash, std::equal_to<>> grants_;
};

}  // namespace app
