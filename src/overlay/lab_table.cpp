/*
 * Reads the argument in two steps: its array or object form is taken apart into five values, then
 * one shared function converts them, so both forms obey the same type rules.
 */
#include "overlay/lab_table.hpp"

#include <nlohmann/json.hpp>

#include "support/try.hpp"

namespace overlay {

namespace {

std::expected<LabTable, json::Error> from_values(const json::Value& table, const json::Value& site,
                                                 const json::Value& side_panel, const json::Value& scale,
                                                 const json::Value& boxes) {
    // Values convert in field order and the first failure ends the read, so a bad site hides a bad
    // scale.
    LabTable read;
    read.table = TRY(json::as_string(table));
    read.site = TRY(sites::read_site(site));
    read.sidePanel = TRY(json::as_bool(side_panel));
    read.scale = TRY(json::as_f64(scale));
    read.boxes = TRY(json::as_bool(boxes));
    return read;
}

}  // namespace

std::expected<LabTable, json::Error> read_lab_table(const json::Value& value) {
    if (value.is_array()) {
        // This check guards the indexing below, which needs all five elements to exist.
        if (value.size() != 5)
            return std::unexpected(json::Error{"invalid length " + std::to_string(value.size()) +
                                               ", expected struct LabTable with 5 elements"});
        return from_values(value[0], value[1], value[2], value[3], value[4]);
    }
    // All five keys are looked up before any value is converted, so a missing "boxes" is reported
    // ahead of a "table" of the wrong type.
    const json::Value* table = TRY(json::field(value, "table"));
    const json::Value* site = TRY(json::field(value, "site"));
    const json::Value* side_panel = TRY(json::field(value, "sidePanel"));
    const json::Value* scale = TRY(json::field(value, "scale"));
    const json::Value* boxes = TRY(json::field(value, "boxes"));
    return from_values(*table, *site, *side_panel, *scale, *boxes);
}

}  // namespace overlay
