/*
 * Converts the overlay's settings between JSON and the record, and prints the record for the log.
 * Reading walks the members of the object and passes each to a helper that either yields a value
 * or warns and leaves it out, then removes what cannot be right with a final check. The small
 * readers return errors; the helpers around them turn those errors into warnings, so one bad entry
 * does not cost its neighbours. The writer produces the keys the reader looks for, so written
 * settings can be read back.
 */
#include "overlay/positions/overlay_json.hpp"

#include <nlohmann/json.hpp>

#include "logging/log.hpp"
#include "support/try.hpp"
#include "text/text.hpp"

namespace overlay::positions {

namespace {

using sites::SiteId;

constexpr std::string_view log_target = "overlay";

void warn_whole(const json::Error& error) {
    logging::warn(log_target,
                  fmt::format("Could not read the overlay's settings: {}. Panels are at their defaults.", error.text()));
}

// One entry that does not read is left out; the rest of the overlay's
// settings are kept, as `checked` does with entries that read but cannot be
// right. `where` names the entry by keys only, never by user data.
void warn_entry(std::string_view where, const json::Error& error) {
    logging::warn(log_target, fmt::format("Left part of the overlay's settings at its default: {}: {}", where,
                                          error.text()));
}

// Object keys are text in JSON, so table sizes and seats arrive here as strings.
std::expected<std::uint8_t, json::Error> read_small_key(const std::string& key) {
    if (auto number = text::parse_uint<std::uint8_t>(key))
        return *number;
    return std::unexpected(json::Error{fmt::format("invalid value: `{}`, expected a number from 0 to 255", key)});
}

// The number is read at 64 bits and compared before it is narrowed; a bare cast would turn 300
// into 44.
std::expected<std::uint8_t, json::Error> read_small_number(const json::Value& value) {
    std::uint64_t number = TRY(json::as_u64(value));
    if (number > 255)
        return std::unexpected(json::Error{fmt::format("invalid value: integer {}, expected u8", number)});
    return static_cast<std::uint8_t>(number);
}

// Applied once per level, so the path in a warning grows with the nesting: setting, site, table
// size, then seat, joined by dots.
std::string entry_name(std::string_view parent, std::string_view key) {
    return fmt::format("{}.{}", parent, key);
}

// Keys that are not site names are left out; the key text is shown only when
// it is a plain word, since a key could be anything the file holds.
std::optional<SiteId> read_site_key(std::string_view parent, const std::string& key) {
    if (auto site = sites::from_name(key))
        return site;
    warn_entry(parent, json::Error{"a key that is not a site"});
    return std::nullopt;
}

// Nothing and an empty set mean different things to hud_on_for: nothing puts no limit on the
// sites, while an empty set leaves no site on. Null gives nothing silently, another non-array
// gives it with a warning, and an array gives a set even when no element reads.
std::optional<std::set<SiteId>> read_hud_sites(const json::Value& value) {
    if (value.is_null())
        return std::nullopt;
    if (!value.is_array()) {
        warn_entry("hudSites", json::invalid_type(value, "a sequence"));
        return std::nullopt;
    }
    std::set<SiteId> sites;
    for (const json::Value& element : value) {
        if (auto site = sites::read_site(element))
            sites.insert(*site);
        else
            warn_entry("hudSites", site.error());
    }
    return sites;
}

// The caller has already made sure that the value is an object. The result may be empty when no
// seat reads; the final check then removes the table size that holds it.
SeatPlaces read_seat_places(std::string_view where, const json::Value& value) {
    SeatPlaces places;
    for (const auto& [key, place] : value.items()) {
        auto seat = read_small_key(key);
        if (!seat) {
            warn_entry(where, seat.error());
            continue;
        }
        auto at = read_fraction(place);
        if (!at) {
            warn_entry(entry_name(where, key), at.error());
            continue;
        }
        places[*seat] = *at;
    }
    return places;
}

// Reads a map of site, then table size, to a leaf, leaving out each entry
// that does not read.
template <typename Leaf, typename ReadLeaf>
std::map<SiteId, std::map<std::uint8_t, Leaf>> read_site_tables(std::string_view key, const json::Value& value,
                                                                ReadLeaf read_leaf) {
    std::map<SiteId, std::map<std::uint8_t, Leaf>> result;
    if (!value.is_object()) {
        warn_entry(key, json::invalid_type(value, "a map"));
        return result;
    }
    for (const auto& [site_key, tables] : value.items()) {
        auto site = read_site_key(key, site_key);
        if (!site)
            continue;
        std::string site_where = entry_name(key, site_key);
        if (!tables.is_object()) {
            warn_entry(site_where, json::invalid_type(tables, "a map"));
            continue;
        }
        for (const auto& [size_key, leaf] : tables.items()) {
            auto table_size = read_small_key(size_key);
            if (!table_size) {
                warn_entry(site_where, table_size.error());
                continue;
            }
            std::string table_where = entry_name(site_where, size_key);
            // The leaf reader has already warned when it returns nothing, so no second warning is
            // given here. The site and table size enter the result only with a leaf that read, so
            // failed leaves create no empty maps.
            if (auto read = read_leaf(table_where, leaf))
                result[*site][*table_size] = std::move(*read);
        }
    }
    return result;
}

// Returns nothing on a wrong type, not false, so that the caller can keep the value it already
// has.
std::optional<bool> read_switch(std::string_view key, const json::Value& value) {
    auto flag = json::as_bool(value);
    if (!flag) {
        warn_entry(key, flag.error());
        return std::nullopt;
    }
    return *flag;
}

}  // namespace

// The error is dropped on purpose of the lenient form: no warning is logged, unlike for the other
// members.
PanelSize lenient_panel_size(const json::Value& value) {
    auto size = read_panel_size(value);
    return size ? *size : PanelSize::m;
}

std::string_view panel_size_name(PanelSize size) {
    switch (size) {
    case PanelSize::xs: return "xs";
    case PanelSize::s: return "s";
    case PanelSize::m: return "m";
    case PanelSize::l: return "l";
    case PanelSize::xl: return "xl";
    }
    // Reached only by a value outside the five enumerators, such as one made by a cast; it falls
    // back to the default size.
    return "m";
}

std::expected<PanelSize, json::Error> read_panel_size(const json::Value& value) {
    std::string name = TRY(json::as_string(value));
    // Compares with the names the writer uses, so the two cannot drift apart. "xxl" below is
    // accepted on reading only: it becomes xl and is written back as "xl".
    for (PanelSize size : {PanelSize::xs, PanelSize::s, PanelSize::m, PanelSize::l, PanelSize::xl})
        if (panel_size_name(size) == name)
            return size;
    if (name == "xxl")
        return PanelSize::xl;
    return std::unexpected(
        json::Error{fmt::format("unknown variant `{}`, expected one of `xs`, `s`, `m`, `l`, `xl`, `xxl`", name)});
}

// Checks types, not range: an x of 1.5 reads here and is left to is_on_table to turn down.
std::expected<Fraction, json::Error> read_fraction(const json::Value& value) {
    if (!value.is_object())
        return std::unexpected(json::invalid_type(value, "struct Fraction"));
    Fraction at;
    // The inner TRY leaves when the key is not found, the outer one when its value is not a
    // number; x is tried before y, so its error comes first.
    at.x = TRY(json::as_f64(*TRY(json::field(value, "x"))));
    at.y = TRY(json::as_f64(*TRY(json::field(value, "y"))));
    return at;
}

OverlaySettings lenient(const json::Value& value) {
    OverlaySettings read = OverlaySettings::field_defaults();
    if (!value.is_object()) {
        warn_whole(json::invalid_type(value, "struct OverlaySettings"));
        return read;
    }
    // Members may come in any order, absent ones keep their starting value, and unknown keys are
    // passed over without a warning.
    for (const auto& [key, member] : value.items()) {
        if (key == "live") {
            // A "live" of "yes" is warned about and stays false, the starting value.
            read.live = read_switch(key, member).value_or(read.live);
        } else if (key == "hudSites") {
            read.hud_sites = read_hud_sites(member);
        } else if (key == "pokerstarsTesting") {
            read.pokerstars_testing = read_switch(key, member).value_or(read.pokerstars_testing);
        } else if (key == "positions") {
            read.positions = read_site_tables<SeatPlaces>(
                key, member, [](std::string_view where, const json::Value& leaf) -> std::optional<SeatPlaces> {
                    // A table size whose value is not an object is left out whole; inside an
                    // object, only the seats that do not read are lost.
                    if (!leaf.is_object()) {
                        warn_entry(where, json::invalid_type(leaf, "a map"));
                        return std::nullopt;
                    }
                    return read_seat_places(where, leaf);
                });
        } else if (key == "heroSeats") {
            // The same walk as for the positions, but the leaf is a single seat number instead of
            // a map of points.
            read.hero_seats = read_site_tables<std::uint8_t>(
                key, member, [](std::string_view where, const json::Value& leaf) -> std::optional<std::uint8_t> {
                    auto seat = read_small_number(leaf);
                    if (!seat) {
                        warn_entry(where, seat.error());
                        return std::nullopt;
                    }
                    return *seat;
                });
        } else if (key == "panelSize") {
            read.panel_size = lenient_panel_size(member);
        } else if (key == "barAt") {
            // Null is what the writer stores for a bar without a place of its own, so it is no
            // cause for a warning.
            if (member.is_null())
                continue;
            if (auto at = read_fraction(member))
                read.bar_at = *at;
            else
                warn_entry(key, at.error());
        } else if (key == "tableOnlyPositions") {
            read.table_only_positions = read_switch(key, member).value_or(read.table_only_positions);
        }
    }
    // Runs last because its rules compare values from different levels: seat 6 at a table of 6
    // reads well as a number, yet is removed here, as seats count from 0.
    return read.checked();
}

std::expected<OverlaySettings, json::Error> lenient(std::string_view text) {
    // When a key is repeated, the last one is asked for. Text such as [] parses, so it yields the
    // defaults and a warning, not an error.
    json::Value value = TRY(json::parse(text, json::Duplicates::keep_last));
    return lenient(value);
}

void write_fraction(json::Writer& writer, Fraction at) {
    writer.begin_object().key("x").value(at.x).key("y").value(at.y).end_object();
}

void write_overlay_settings(json::Writer& writer, const OverlaySettings& settings) {
    writer.begin_object();
    writer.key("live").value(settings.live);
    writer.key("hudSites");
    // Null and an empty array are kept apart, since they read back as no limit and as no site.
    if (settings.hud_sites) {
        writer.begin_array();
        for (SiteId site : *settings.hud_sites)
            writer.value(sites::name(site));
        writer.end_array();
    } else {
        writer.value(nullptr);
    }
    writer.key("pokerstarsTesting").value(settings.pokerstars_testing);
    writer.key("positions").begin_object();
    for (const auto& [site, tables] : settings.positions) {
        writer.key(sites::name(site)).begin_object();
        for (const auto& [table_size, places] : tables) {
            // to_string widens the 8-bit size to an int, so 6 becomes the text "6" and not a
            // control character.
            writer.key(std::to_string(table_size)).begin_object();
            for (const auto& [seat, at] : places) {
                writer.key(std::to_string(seat));
                write_fraction(writer, at);
            }
            writer.end_object();
        }
        writer.end_object();
    }
    writer.end_object();
    writer.key("heroSeats").begin_object();
    for (const auto& [site, seats] : settings.hero_seats) {
        writer.key(sites::name(site)).begin_object();
        // The cast gives the writer a plain number; an 8-bit seat is a character type in C++.
        for (const auto& [table_size, seat] : seats)
            writer.key(std::to_string(table_size)).value(static_cast<unsigned>(seat));
        writer.end_object();
    }
    writer.end_object();
    writer.key("panelSize").value(panel_size_name(settings.panel_size));
    writer.key("barAt");
    if (settings.bar_at)
        write_fraction(writer, *settings.bar_at);
    else
        writer.value(nullptr);
    writer.key("tableOnlyPositions").value(settings.table_only_positions);
    writer.end_object();
}

namespace {

std::string number_text(double number) {
    std::string out;
    json::write_double(out, number);
    return out;
}

std::string fraction_log(Fraction at) {
    return fmt::format("Fraction {{ x: {}, y: {} }}", number_text(at.x), number_text(at.y));
}

std::string_view panel_size_log(PanelSize size) {
    switch (size) {
    case PanelSize::xs: return "Xs";
    case PanelSize::s: return "S";
    case PanelSize::m: return "M";
    case PanelSize::l: return "L";
    case PanelSize::xl: return "Xl";
    }
    return "M";
}

// The caller's show function may itself call map_log, which is how nested maps are printed: one
// seat under table size 6 comes out as {6: {0: Fraction { x: ..., y: ... }}}.
template <typename Map, typename Show>
std::string map_log(const Map& map, Show show) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : map) {
        out += first ? "" : ", ";
        first = false;
        out += fmt::format("{}: {}", key, show(value));
    }
    return out + "}";
}

}  // namespace

std::string log_form(const OverlaySettings& settings) {
    std::string hud_sites = "None";
    if (settings.hud_sites) {
        std::vector<std::string_view> names;
        for (SiteId site : *settings.hud_sites)
            names.push_back(sites::log_name(site));
        // Doubled braces print one brace and the inner pair is the placeholder, so an empty set
        // shows as Some({}), distinct from None.
        hud_sites = fmt::format("Some({{{}}})", fmt::join(names, ", "));
    }
    auto seat_log = [](const SeatPlaces& places) {
        return map_log(places, [](Fraction at) { return fraction_log(at); });
    };
    auto positions = map_log(settings.positions, [&](const auto& tables) { return map_log(tables, seat_log); });
    auto hero_seats = map_log(settings.hero_seats, [](const auto& seats) {
        return map_log(seats, [](std::uint8_t seat) { return std::to_string(seat); });
    });
    std::string bar_at = settings.bar_at ? fmt::format("Some({})", fraction_log(*settings.bar_at)) : "None";
    return fmt::format(
        "OverlaySettings {{ live: {}, hud_sites: {}, pokerstars_testing: {}, positions: {}, hero_seats: {}, "
        "panel_size: {}, bar_at: {}, table_only_positions: {} }}",
        settings.live, hud_sites, settings.pokerstars_testing, positions, hero_seats,
        panel_size_log(settings.panel_size), bar_at, settings.table_only_positions);
}

}  // namespace overlay::positions
