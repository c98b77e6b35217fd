/*
 * Connects the pages' settings commands to the functions in settings::commands. A handler looks up
 * the settings store, failing with an error when it is missing, then wraps the shared state in the
 * helpers the function needs and passes the arguments on. Commands that answer with the settings
 * go through one shared step that turns the result into ready JSON, so those pages receive the
 * same form whether they read or changed something.
 */
#include "app/commands/all.hpp"

#include "app/commands/shared_codecs.hpp"
#include "app/declare.hpp"
#include "app/settings_effects.hpp"
#include "app/settings_hand_data.hpp"
#include "settings/commands.hpp"
#include "settings/settings_store.hpp"

namespace app {

namespace {

namespace commands = settings::commands;

// The shared-state field the settings store is looked up under.
constexpr std::string_view store_field = "store";

// The keys of the settings to change; the store checks each.
struct PatchCodec {
    // Kept to a plain hand-over so that the rules for a patch live with the settings and not in
    // this file.
    static std::expected<settings::SettingsPatch, json::Error> read(const json::Value& value) {
        return settings::SettingsPatch::from_json(value);
    }
    // The type is deliberately loose: the pages' compiler accepts an unknown key or a wrong value
    // here, and it is the check at run time that decides.
    static std::string type(TypeScript&) { return "Record<string, unknown>"; }
};

// The settings as the settings file's JSON text, which the pages check as they read it.
std::expected<Answer, std::string> answered(commands::Answer answer) {
    // Two types named Answer meet here: the parameter is the settings module's result, and the
    // return type is the app's. The value is already JSON, so it is passed on as JSON text;
    // returned as an ordinary string it would reach the page as one quoted string. Both the error
    // and the text are moved out, which is why the result is taken by value.
    if (!answer)
        return std::unexpected(std::move(answer).error());
    return Answer::json_text(std::move(*answer));
}

std::expected<Answer, std::string> get_settings(const Context& context) {
    auto store = TRY(context.state<settings::SettingsStore>(store_field));
    return answered(commands::get_settings(*store));
}

std::expected<Answer, std::string> update_settings(const commands::UpdateSettingsArgs& args, const Context& context) {
    auto store = TRY(context.state<settings::SettingsStore>(store_field));
    // Built for this one call from the shared state. The calling window is passed along as well,
    // which the screen name commands below do not do.
    SettingsEffects effects(context.shared_state());
    return answered(commands::update_settings(*store, effects, context.window(), args));
}

std::expected<std::vector<std::string>, std::string> screen_name_suggestions(const commands::SuggestionArgs& args,
                                                                            const Context& context) {
    auto store = TRY(context.state<settings::SettingsStore>(store_field));
    // Takes the hand data but no effects, unlike the commands that add or remove a name, and
    // returns a plain list in place of the settings.
    SettingsHandData data(context.shared_state());
    return commands::screen_name_suggestions(*store, data, args);
}

std::expected<Answer, std::string> add_screen_name(const commands::AddScreenNameArgs& args, const Context& context) {
    auto store = TRY(context.state<settings::SettingsStore>(store_field));
    SettingsHandData data(context.shared_state());
    SettingsEffects effects(context.shared_state());
    return answered(commands::add_screen_name(*store, data, effects, args));
}

std::expected<Answer, std::string> remove_screen_name(const commands::RemoveScreenNameArgs& args,
                                                      const Context& context) {
    auto store = TRY(context.state<settings::SettingsStore>(store_field));
    SettingsHandData data(context.shared_state());
    SettingsEffects effects(context.shared_state());
    return answered(commands::remove_screen_name(*store, data, effects, args));
}

std::expected<Answer, std::string> answer_restored_account(const commands::AnswerRestoredAccountArgs& args,
                                                           const Context& context) {
    auto store = TRY(context.state<settings::SettingsStore>(store_field));
    SettingsHandData data(context.shared_state());
    SettingsEffects effects(context.shared_state());
    return answered(commands::answer_restored_account(*store, data, effects, args));
}

// When the settings file did not read in full at start (some or all
// settings went back to their defaults), the name its copy was kept under
// beside it, for the notice the main window shows; else null.
std::expected<std::optional<std::string>, std::string> settings_reset(const Context& context) {
    auto store = TRY(context.state<settings::SettingsStore>(store_field));
    // Just the file's name goes to the page, without the folder it lies in. An empty optional
    // means there is no such copy and ends in the null answer below.
    if (const auto& copy = store->unread_copy())
        return copy->filename().string();
    return std::nullopt;
}

}  // namespace

void add_settings_commands(CommandTable& table) {
    using commands::AddScreenNameArgs, commands::AnswerRestoredAccountArgs, commands::RemoveScreenNameArgs;
    // Reading and updating the settings are open to three kinds of window. The notice about a
    // reset and the screen name commands are declared for the main window alone.
    constexpr Windows settings_windows = WindowKind::main | WindowKind::replay | WindowKind::hud;
    declare(table, {"get_settings", Mode::sync, settings_windows}, get_settings);
    declare(table, {"settings_reset", Mode::sync, WindowKind::main}, settings_reset);
    // The patch names its codec explicitly, so the page's object goes through PatchCodec and its
    // loose type.
    declare(table, {"update_settings", Mode::async, settings_windows},
            arguments(field<PatchCodec>("patch", &commands::UpdateSettingsArgs::patch)), update_settings);
    declare(table, {"screen_name_suggestions", Mode::async, WindowKind::main},
            arguments(field("site", &commands::SuggestionArgs::site)), screen_name_suggestions);
    declare(table, {"add_screen_name", Mode::async, WindowKind::main},
            arguments(field("name", &AddScreenNameArgs::name), field("ownAccount", &AddScreenNameArgs::own_account),
                      field("site", &AddScreenNameArgs::site)),
            add_screen_name);
    declare(table, {"remove_screen_name", Mode::async, WindowKind::main},
            arguments(field("name", &RemoveScreenNameArgs::name), field("site", &RemoveScreenNameArgs::site)),
            remove_screen_name);
    declare(table, {"answer_restored_account", Mode::async, WindowKind::main},
            arguments(field("name", &AnswerRestoredAccountArgs::name), field("mine", &AnswerRestoredAccountArgs::mine)),
            answer_restored_account);
}

}  // namespace app
