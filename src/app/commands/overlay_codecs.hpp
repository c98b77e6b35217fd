// How the overlay commands read the places of panels and bars the pages
// send (points on the table, panel rectangles and panel sizes) and write the
// tables the HUD follows.
#pragma once

#include "app/commands/shared_codecs.hpp"
#include "app/record_codec.hpp"
#include "overlay/positions/overlay_json.hpp"
#include "overlay/positions/overlay_settings.hpp"
#include "overlay/tables/live_table.hpp"
#include "overlay/windows/cursor.hpp"

namespace app {

// A point on the table, as fractions of its width and height.
constexpr auto json_record(std::type_identity<overlay::positions::Fraction>, RecordTag) {
    using overlay::positions::Fraction;
    return input_record("Fraction", field("x", &Fraction::x), field("y", &Fraction::y)).objects_only();
}

// Where an overlay page drew a panel, in the page's pixels.
constexpr auto json_record(std::type_identity<overlay::windows::PanelRect>, RecordTag) {
    using overlay::windows::PanelRect;
    return input_record("PanelRect", field("left", &PanelRect::left), field("top", &PanelRect::top),
                        field("width", &PanelRect::width), field("height", &PanelRect::height))
        .exactly();
}

// "xs", "s", "m", "l" or "xl"; "xxl" reads as "xl".
template <>
struct Codec<overlay::positions::PanelSize> {
    static std::expected<overlay::positions::PanelSize, json::Error> read(const json::Value& value) {
        return overlay::positions::read_panel_size(value);
    }
    static std::string type(TypeScript& ts) {
        return ts.named("PanelSize", [](TypeScript&) {
            using overlay::positions::PanelSize;
            std::string words;
            for (PanelSize size : {PanelSize::xs, PanelSize::s, PanelSize::m, PanelSize::l, PanelSize::xl})
                words += "\"" + std::string(overlay::positions::panel_size_name(size)) + "\" | ";
            return words + "\"xxl\"";
        });
    }
};

// A poker table the HUD follows, as the status shows it.
constexpr auto json_record(std::type_identity<overlay::tables::OpenTable>, RecordTag) {
    using overlay::tables::OpenTable;
    return record("OpenTable", field("site", &OpenTable::site), field("name", &OpenTable::name),
                  field("tournamentId", &OpenTable::tournament_id), field("table", &OpenTable::table),
                  field("buyIn", &OpenTable::buy_in), field("level", &OpenTable::level),
                  field("smallBlind", &OpenTable::small_blind), field("bigBlind", &OpenTable::big_blind),
                  field("currency", &OpenTable::currency), field("players", &OpenTable::players),
                  field("maxSeats", &OpenTable::max_seats), field("heroStack", &OpenTable::hero_stack));
}

}  // namespace app
