#include "app/commands/all.hpp"

#include "app/args.hpp"
#include "app/settings_effects.hpp"
#include "app/settings_hand_data.hpp"
#include "settings/commands.hpp"
#include "settings/settings_store.hpp"

namespace app {

namespace {

namespace commands = settings::commands;

// The shared-state field the settings store is looked up under.
constexpr std::string_view store_field = "store";

Result answered(commands::Answer answer) {
    if (!answer)
        return std::unexpected(std::move(answer).error());
    return Answer::json_text(std::move(*answer));
}

Result get_settings(const json::Value&, const Context& context) {
    auto store = TRY(context.state<settings::SettingsStore>(store_field));
    return answered(commands::get_settings(*store));
}

Result update_settings(const json::Value& args, const Context& context) {
    commands::UpdateSettingsArgs read{TRY(arg(args, context, "patch", settings::SettingsPatch::from_json))};
    auto store = TRY(context.state<settings::SettingsStore>(store_field));
    SettingsEffects effects(context.shared_state());
    return answered(commands::update_settings(*store, effects, context.window(), read));
}

Result screen_name_suggestions(const json::Value& args, const Context& context) {
    commands::SuggestionArgs read{TRY(optional_arg(args, context, "site", sites::read_site))};
    auto store = TRY(context.state<settings::SettingsStore>(store_field));
    SettingsHandData data(context.shared_state());
    return answered(commands::screen_name_suggestions(*store, data, read));
}

Result add_screen_name(const json::Value& args, const Context& context) {
    commands::AddScreenNameArgs read;
    read.name = TRY(arg(args, context, "name", json::as_string));
    read.own_account = TRY(arg(args, context, "ownAccount", json::as_bool));
    read.site = TRY(optional_arg(args, context, "site", sites::read_site));
    auto store = TRY(context.state<settings::SettingsStore>(store_field));
    SettingsHandData data(context.shared_state());
    SettingsEffects effects(context.shared_state());
    return answered(commands::add_screen_name(*store, data, effects, read));
}

Result remove_screen_name(const json::Value& args, const Context& context) {
    commands::RemoveScreenNameArgs read;
    read.name = TRY(arg(args, context, "name", json::as_string));
    read.site = TRY(optional_arg(args, context, "site", sites::read_site));
    auto store = TRY(context.state<settings::SettingsStore>(store_field));
    SettingsHandData data(context.shared_state());
    SettingsEffects effects(context.shared_state());
    return answered(commands::remove_screen_name(*store, data, effects, read));
}

Result answer_restored_account(const json::Value& args, const Context& context) {
    commands::AnswerRestoredAccountArgs read;
    read.name = TRY(arg(args, context, "name", json::as_string));
    read.mine = TRY(arg(args, context, "mine", json::as_bool));
    auto store = TRY(context.state<settings::SettingsStore>(store_field));
    SettingsHandData data(context.shared_state());
    SettingsEffects effects(context.shared_state());
    return answered(commands::answer_restored_account(*store, data, effects, read));
}

}  // namespace

void add_settings_commands(CommandTable& table) {
    table.add("get_settings", Mode::sync, get_settings);
    table.add("update_settings", Mode::async, update_settings);
    table.add("screen_name_suggestions", Mode::async, screen_name_suggestions);
    table.add("add_screen_name", Mode::async, add_screen_name);
    table.add("remove_screen_name", Mode::async, remove_screen_name);
    table.add("answer_restored_account", Mode::async, answer_restored_account);
}

}  // namespace app
