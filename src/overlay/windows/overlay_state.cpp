/*
 * A live table, its players' counters and the settings are gathered into one plain value, which is
 * then written as JSON. `state_of` does the lookups and leaves an optional empty when nothing is
 * found; `state_json` only formats, writing an empty optional as null instead of dropping its key,
 * so the page gets the same set of top-level keys each time.
 */
#include "overlay/windows/overlay_state.hpp"

#include <array>

#include <nlohmann/json.hpp>

#include "overlay/positions/overlay_json.hpp"
#include "support/try.hpp"

namespace overlay::windows {

// The user's seat from the settings and the one from the client are kept side by side, with no
// choice made between them. The client's seat must be below `max_seats`: at a table of 6, seat 5
// is kept and seat 6 leaves the field empty.
OverlayState state_of(const tables::LiveTable& table, const stats::CountsByPlayer& counters,
                      const positions::OverlaySettings& settings, settings::PageValue hud,
                      std::optional<std::uint8_t> client_seat) {
    OverlayState state;
    state.site = table.site;
    state.table = table.table;
    state.table_size = table.max_seats;
    state.hero_seat = table.hero_seat;
    // Both lookups must succeed, first the site and then the table size; otherwise the seat stays
    // empty.
    if (auto site = settings.hero_seats.find(table.site); site != settings.hero_seats.end())
        if (auto seat = site->second.find(table.max_seats); seat != site->second.end())
            state.hero_screen_seat = seat->second;
    // A seat the client reports beyond the table cannot be drawn.
    if (client_seat && *client_seat < table.max_seats)
        state.client_hero_screen_seat = client_seat;
    state.seats.reserve(table.seats.size());
    for (const auto& seat : table.seats) {
        OverlaySeat drawn{seat.seat, seat.player, std::nullopt};
        // Counters are matched by player name. A player without an entry keeps an empty optional,
        // which the page can tell apart from counters that are all zero.
        if (auto found = counters.find(seat.player); found != counters.end())
            drawn.counters = found->second;
        state.seats.push_back(std::move(drawn));
    }
    state.positions = settings.positions_for(table.site, table.max_seats);
    state.panel_size = settings.panel_size;
    state.bar_at = settings.bar_at;
    state.table_only_positions = settings.table_only_positions;
    state.hud = std::move(hud);
    state.waiting = table.waiting;
    state.simulated = table.simulated;
    state.lab = false;
    return state;
}

namespace {

// `std::uint8_t` is usually a character type, so it is widened to make sure a number is written.
void write_small(json::Writer& out, std::optional<std::uint8_t> number) {
    if (number)
        out.value(static_cast<std::uint64_t>(*number));
    else
        out.value(nullptr);
}

}  // namespace

// The key names are a contract with the page: renaming one here means changing its reader too.
std::string state_json(const OverlayState& state) {
    json::Writer out;
    out.begin_object();
    out.key("site");
    sites::write_site(out, state.site);
    out.key("table").value(state.table);
    out.key("tableSize").value(static_cast<std::uint64_t>(state.table_size));
    out.key("heroSeat").value(static_cast<std::uint64_t>(state.hero_seat));
    out.key("heroScreenSeat");
    write_small(out, state.hero_screen_seat);
    out.key("clientHeroScreenSeat");
    write_small(out, state.client_hero_screen_seat);
    out.key("seats").begin_array();
    for (const auto& seat : state.seats) {
        out.begin_object();
        out.key("seat").value(static_cast<std::uint64_t>(seat.seat));
        out.key("player").value(seat.player);
        out.key("counters");
        if (seat.counters)
            stats::write_counters(out, *seat.counters);
        else
            out.value(nullptr);
        out.end_object();
    }
    out.end_array();
    out.key("positions").begin_object();
    // JSON keys must be strings, so seat 3 becomes "3". Without any positions this is an empty
    // object, not null.
    for (const auto& [seat, at] : state.positions) {
        out.key(std::to_string(seat));
        positions::write_fraction(out, at);
    }
    out.end_object();
    out.key("panelSize").value(positions::panel_size_name(state.panel_size));
    out.key("barAt");
    if (state.bar_at)
        positions::write_fraction(out, *state.bar_at);
    else
        out.value(nullptr);
    out.key("tableOnlyPositions").value(state.table_only_positions);
    out.key("hud").value(state.hud.value_or_null());
    out.key("waiting").value(state.waiting);
    out.key("simulated").value(state.simulated);
    out.key("lab").value(state.lab);
    out.end_object();
    return out.take();
}

namespace {

}  // namespace

// Keeps the order of the list; an empty list gives an empty array.
std::string panel_rects_json(const std::vector<PanelRect>& rects) {
    json::Writer out;
    out.begin_array();
    for (const auto& rect : rects)
        out.begin_object()
            .key("left")
            .value(rect.left)
            .key("top")
            .value(rect.top)
            .key("width")
            .value(rect.width)
            .key("height")
            .value(rect.height)
            .end_object();
    out.end_array();
    return out.take();
}

}  // namespace overlay::windows
