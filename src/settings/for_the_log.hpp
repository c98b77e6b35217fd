// The log form of one settings record, written when a change is saved. It
// names nobody: screen names are counted, never shown, chosen folders are
// listed by site, never by path, and the time zone only says whether one is
// picked. A read-only view; safe wherever the record it views is.
#pragma once

#include <string>

#include "settings/settings.hpp"

namespace settings {

class ForTheLog {
public:
    explicit ForTheLog(const Settings& settings) : settings_(settings) {}

    // "Settings { theme_mode: System, time_zone_picked: false, ... }".
    std::string text() const;

private:
    const Settings& settings_;
};

}  // namespace settings
