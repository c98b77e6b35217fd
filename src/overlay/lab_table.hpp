// The argument of "open_lab": the table a HUD lab would show. This
// application has no lab; the command reads its argument and refuses.
#pragma once

#include <expected>
#include <string>

#include "json/json.hpp"
#include "sites/site_id.hpp"

namespace overlay {

struct LabTable {
    std::string table;
    sites::SiteId site = sites::SiteId::pokerstars;
    bool sidePanel = false;
    double scale = 1.0;
    bool boxes = false;
};

// From an object with the five keys (others ignored) or an array of exactly
// five values in the same order; the reader's error otherwise.
std::expected<LabTable, json::Error> read_lab_table(const json::Value& value);

}  // namespace overlay
