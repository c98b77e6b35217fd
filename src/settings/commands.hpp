// The settings commands of the front-end as plain functions over their read
// arguments: the command's declaration reads the call's arguments into the
// structs below (an argument that does not read fails the call before the
// command runs) and passes the store, the calling window's label and what the
// command sets off elsewhere. The settings are answered as the settings
// file's compact JSON text; an error is one text, either a refusal (returned
// as it stands, not logged) or a `failed` text ("Could not ...: cause", logged
// at error level). "get_settings" is synchronous, the others run on workers.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.hpp"
#include "settings/effects.hpp"
#include "settings/hand_data.hpp"
#include "settings/settings_patch.hpp"
#include "settings/settings_store.hpp"

namespace settings::commands {

// A command's answer as compact JSON text, or its error text.
using Answer = std::expected<std::string, std::string>;

// --- Arguments -------------------------------------------------------------

struct UpdateSettingsArgs {
    SettingsPatch patch;
};

struct SuggestionArgs {
    std::optional<sites::SiteId> site;
};

struct AddScreenNameArgs {
    std::string name;
    bool own_account = false;
    std::optional<sites::SiteId> site;
};

struct RemoveScreenNameArgs {
    std::string name;
    std::optional<sites::SiteId> site;
};

struct AnswerRestoredAccountArgs {
    std::string name;
    bool mine = false;
};

// --- Commands ----------------------------------------------------------------

// "get_settings": the whole settings.
Answer get_settings(const SettingsStore& store);

// "update_settings": checks the patch and the window's right to each key,
// applies it, then wakes and tells whoever the present keys concern; the
// settings afterwards.
Answer update_settings(SettingsStore& store, Effects& effects, std::string_view window,
                       const UpdateSettingsArgs& args);

// "screen_name_suggestions": names found as hero that are not yet the
// user's on the site (removed names are offered again).
std::expected<std::vector<std::string>, std::string> screen_name_suggestions(SettingsStore& store, HandData& data,
                                                                            const SuggestionArgs& args);

// "add_screen_name": stores a cleaned name of the user's own, on the given
// site or on the account sites it is found on (every site when none), and
// has every hand-history file read again; the settings afterwards.
Answer add_screen_name(SettingsStore& store, HandData& data, Effects& effects, const AddScreenNameArgs& args);

// "remove_screen_name": takes the name off (from one site or every site) and
// removes its stored hands there; the settings afterwards.
Answer remove_screen_name(SettingsStore& store, HandData& data, Effects& effects, const RemoveScreenNameArgs& args);

// "answer_restored_account": settles a name that came back with a restored
// backup as the user's or not; the settings afterwards.
Answer answer_restored_account(SettingsStore& store, HandData& data, Effects& effects,
                               const AnswerRestoredAccountArgs& args);

}  // namespace settings::commands
