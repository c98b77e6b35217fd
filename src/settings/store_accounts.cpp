// The screen-name and account operations of the settings store, each one
// change step. Names are compared exactly, byte for byte. Every operation
// keeps a name out of `screenNames` and `removedScreenNames` at once, and
// never leaves an empty list of sites behind.
#include <algorithm>

#include "settings/accounts.hpp"
#include "settings/settings_store.hpp"

namespace settings {

namespace {

bool holds(const std::vector<std::string>& names, const std::string& name) {
    return std::ranges::find(names, name) != names.end();
}

// Keeps the list sorted and free of repeats, so adding a site that a sorted list already holds
// leaves it equal and causes no write.
void add_site(std::vector<sites::SiteId>& list, sites::SiteId site) {
    if (std::ranges::find(list, site) == list.end())
        list.push_back(site);
    std::ranges::sort(list);
}

// For a name already held, adding without a site lifts its limits by erasing the list, and adding
// with one can only widen the list. A name limited to site 1 and then added for site 2 ends with
// both.
void add_name(Settings& settings, const std::string& name, std::optional<sites::SiteId> site) {
    std::erase(settings.removed_screen_names, name);
    if (holds(settings.screen_names, name)) {
        if (!site)
            settings.account_sites.erase(name);
        else if (auto entry = settings.account_sites.find(name); entry != settings.account_sites.end())
            add_site(entry->second, *site);
        // A name without a list of sites already counts on every site.
        return;
    }
    if (site)
        add_site(settings.account_sites[name], *site);
    else
        settings.account_sites.erase(name);
    settings.screen_names.push_back(name);
}

// Expects the name to be among the screen names, which `remove_name` tests first. As a name is not
// in both lists at once, the push then makes no repeat.
void drop_name(Settings& settings, const std::string& name) {
    std::erase(settings.screen_names, name);
    settings.account_sites.erase(name);
    settings.removed_screen_names.push_back(name);
}

// A name that is not held is left alone and is not recorded as removed.
void remove_name(Settings& settings, const std::string& name, std::optional<sites::SiteId> site) {
    if (!holds(settings.screen_names, name))
        return;
    if (!site) {
        drop_name(settings, name);
        return;
    }
    auto entry = settings.account_sites.find(name);
    // Taking one site from a name that counts on every site needs the full list written out first:
    // with sites 1, 2 and 3, removing 2 stores 1 and 3.
    std::vector<sites::SiteId> remaining = entry != settings.account_sites.end()
                                               ? entry->second
                                               : std::vector<sites::SiteId>(account_sites.begin(), account_sites.end());
    std::erase(remaining, *site);
    // Losing the last site is the same as removing the name, so it moves to the removed names.
    if (remaining.empty())
        drop_name(settings, name);
    else
        settings.account_sites[name] = std::move(remaining);
}

// Starts from the names already waiting, so a second restore does not lose unanswered ones. With x
// waiting, y as screen name and x and z in `names`, the result is x, y, z.
void hold_names(Settings& settings, const std::vector<std::string>& names) {
    std::vector<std::string> waiting = settings.restored_accounts;
    auto append = [&](const std::string& name) {
        if (!holds(waiting, name))
            waiting.push_back(name);
    };
    std::ranges::for_each(settings.screen_names, append);
    std::ranges::for_each(names, append);
    settings.restored_accounts = std::move(waiting);
    // Cleared after the loop above has read them. `account_sites` is left alone, so a name later
    // answered as the user's still has its list of sites.
    settings.screen_names.clear();
}

// Just a waiting name can be answered, so answering the same name twice changes nothing the second
// time.
void answer_name(Settings& settings, const std::string& name, bool mine) {
    if (!holds(settings.restored_accounts, name))
        return;
    std::erase(settings.restored_accounts, name);
    if (mine) {
        std::erase(settings.removed_screen_names, name);
        if (!holds(settings.screen_names, name))
            settings.screen_names.push_back(name);
    } else {
        std::erase(settings.screen_names, name);
        if (!holds(settings.removed_screen_names, name))
            settings.removed_screen_names.push_back(name);
    }
}

}  // namespace

// Here and below the lambda may capture by reference, because `change` runs it before returning.
SettingsStore::Result SettingsStore::add_screen_name(const std::string& name, std::optional<sites::SiteId> site) {
    return change([&](Settings& settings) { add_name(settings, name, site); });
}

SettingsStore::Result SettingsStore::remove_screen_name(const std::string& name, std::optional<sites::SiteId> site) {
    return change([&](Settings& settings) { remove_name(settings, name, site); });
}

SettingsStore::Result SettingsStore::hold_restored_accounts(const std::vector<std::string>& names) {
    return change([&](Settings& settings) { hold_names(settings, names); });
}

SettingsStore::Result SettingsStore::answer_restored_account(const std::string& name, bool mine) {
    return change([&](Settings& settings) { answer_name(settings, name, mine); });
}

}  // namespace settings
