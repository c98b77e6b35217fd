// How the page queries' arguments are read and their answers written: the
// filters, orders, scopes and clocks the pages send, and the pages, rows and
// reports the database answers. Records are read from an object by key or
// from an array of their fields in order; an argument that does not read
// fails the command with the JSON reader's wording. Pure functions.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "app/commands/shared_codecs.hpp"
#include "app/record_codec.hpp"
#include "db/queries/all_in_ev.hpp"
#include "db/queries/conditions.hpp"
#include "db/queries/dashboard.hpp"
#include "db/queries/habits.hpp"
#include "db/queries/hand_filter.hpp"
#include "db/queries/hand_matrix.hpp"
#include "db/queries/hand_order.hpp"
#include "db/queries/hands_page.hpp"
#include "db/queries/hero_statistics.hpp"
#include "db/queries/hero_summary.hpp"
#include "db/queries/money_played.hpp"
#include "db/queries/players.hpp"
#include "db/queries/report.hpp"
#include "db/queries/report_builder.hpp"
#include "db/queries/report_scope.hpp"
#include "db/queries/results_chart.hpp"
#include "db/queries/sessions_list.hpp"
#include "db/queries/tournaments.hpp"
#include "db/sessions/session.hpp"
#include "db/summaries/summaries.hpp"
#include "hands/library/hand_summary.hpp"

namespace app {

namespace q = db::queries;

// --- Words -------------------------------------------------------------------

struct GameFilterWords {
    static constexpr std::string_view name = "GameFilter";
    // A word's index in this table is the enum value it stands for, so "all" is 0, "cash" is 1 and
    // "tournament" is 2. Reordering the words without reordering q::GameFilter would still compile
    // and would quietly change what the pages ask for.
    static constexpr std::array<std::string_view, 3> words = {"all", "cash", "tournament"};
};
// The codec adds nothing of its own. The words struct is passed as a type, so the table and the
// name are fixed at compile time, and a change to the accepted words is made in that struct.
template <>
struct Codec<q::GameFilter> : IndexedWordsCodec<q::GameFilter, GameFilterWords> {};

struct ReportGameWords {
    static constexpr std::string_view name = "ReportGame";
    // There is no "all" here, so "cash" is index 0, while in GameFilterWords it is index 1. The
    // two tables cannot stand in for each other.
    static constexpr std::array<std::string_view, 2> words = {"cash", "tournament"};
};
template <>
struct Codec<q::ReportGame> : IndexedWordsCodec<q::ReportGame, ReportGameWords> {};

struct ReportGroupingWords {
    static constexpr std::string_view name = "ReportGrouping";
    // Thirteen words in the order of q::ReportGrouping, from "position" at 0 to "day" at 12. The
    // stated length guards one side only: a fourteenth word without raising it fails to compile,
    // but raising it without adding a word leaves an empty word at the end.
    static constexpr std::array<std::string_view, 13> words = {
        "position",      "stakes",      "tableSize",  "month",            "holding", "weekday", "hour",
        "sessionLength", "preflopSpot", "stackDepth", "tournamentFormat", "session", "day",
    };
};
template <>
struct Codec<q::ReportGrouping> : IndexedWordsCodec<q::ReportGrouping, ReportGroupingWords> {};

struct HandOrderWords {
    static constexpr std::string_view name = "HandOrder";
    // Twenty-two words in the order of q::HandOrder, from "newest" at 0 to "riverLowest" at 21.
    // Most neighbours are opposites, such as "siteAz" at 4 and "siteZa" at 5, but "flopSuited" at
    // 16 and "flopConnected" at 17 are two separate orders. The reverse of an order therefore
    // cannot be found by stepping to the next index.
    static constexpr std::array<std::string_view, 22> words = {
        "newest",      "oldest",       "biggestWins", "biggestLosses",  "siteAz",        "siteZa",
        "tableAz",     "tableZa",      "cardsStrongest", "cardsWeakest", "seatEarly",    "seatLate",
        "preflopMost", "preflopLeast", "flopHighest", "flopLowest",     "flopSuited",    "flopConnected",
        "turnHighest", "turnLowest",   "riverHighest", "riverLowest",
    };
};
template <>
struct Codec<q::HandOrder> : IndexedWordsCodec<q::HandOrder, HandOrderWords> {};

// --- Arguments ---------------------------------------------------------------

// A named span ("today", "7d", "30d", "year", "all") or a range of whole
// days {from, to}.
template <>
struct Codec<q::Period> {
    // A hand-written reader, because the argument has two shapes, a word or an object, which
    // neither a word table nor a field list covers alone. A value that does not read comes back as
    // the error. The codec has a reader and a type but no writer, so it serves arguments and not
    // answers.
    static std::expected<q::Period, json::Error> read(const json::Value& value);
    static std::string type(TypeScript& ts);
};

// How the sessions are sorted: a word, or an object with that word as its one key.
template <>
struct Codec<q::SessionSort> {
    // Both shapes give the same q::SessionSort, so code past this point does not see which one the
    // page sent. Like the period's codec, this one reads and has no writer.
    static std::expected<q::SessionSort, json::Error> read(const json::Value& value);
    static std::string type(TypeScript& ts);
};

// [[id, ev], ...], each pair optionally followed by the hand's site.
template <>
struct Codec<std::vector<q::AllInWorth>> {
    // A full specialization for the whole vector, which the language prefers over a partial one
    // for vectors in general. The list is therefore read here as a unit, and the form of its
    // pairs, with two or three entries, is decided in this reader.
    static std::expected<std::vector<q::AllInWorth>, json::Error> read(const json::Value& value);
    static std::string type(TypeScript& ts);
};

// The quoted name is the key the pages send and the member pointer is where its value lands. The
// two are independent: now_ms can be renamed in C++ freely, while renaming "nowMs" breaks the
// pages. The order of the fields matters as well, since in the array form the first entry is nowMs
// and the second is today.
constexpr auto json_record(std::type_identity<q::Clock>, RecordTag) {
    return input_record("Clock", field("nowMs", &q::Clock::now_ms), field("today", &q::Clock::today));
}

constexpr auto json_record(std::type_identity<q::ReportCut>, RecordTag) {
    return input_record("ReportCut", field("grouping", &q::ReportCut::grouping), field("key", &q::ReportCut::key));
}

constexpr auto json_record(std::type_identity<q::ReportSlice>, RecordTag) {
    // In the array form the cuts come first and the positions second. A new field belongs after
    // these two, so that arrays already being sent keep their meaning.
    return input_record("ReportSlice", field("cuts", &q::ReportSlice::cuts),
                        field("positions", &q::ReportSlice::positions));
}

constexpr auto json_record(std::type_identity<q::HabitSlice>, RecordTag) {
    return input_record("HabitSlice", field("spot", &q::HabitSlice::spot), field("worst", &q::HabitSlice::worst));
}

constexpr auto json_record(std::type_identity<q::HandFilter>, RecordTag) {
    using F = q::HandFilter;
    // The order of these eighteen fields is part of the format, because in the array form a value
    // is known by its place alone: period is first, result seventh, site seventeenth and sites
    // last. A field put in the middle would shift the later ones, so that an array written for the
    // old order would be read into the wrong members. Add new fields at the end.
    return input_record("HandFilter", field("period", &F::period), field("game", &F::game),
                        field("stakes", &F::stakes), field("position", &F::position), field("players", &F::players),
                        field("seats", &F::seats), field("result", &F::result), field("showdown", &F::showdown),
                        field("heroCards", &F::hero_cards), field("source", &F::source),
                        field("importId", &F::import_id), field("tournamentId", &F::tournament_id),
                        field("player", &F::player), field("report", &F::report), field("money", &F::money),
                        field("habit", &F::habit), field("site", &F::site), field("sites", &F::sites));
}

// Every key up to "result" must be there in the array form.
constexpr auto json_record(std::type_identity<q::SessionFilter>, RecordTag) {
    using F = q::SessionFilter;
    // The array form starts like the hand filter's, with period, game and stakes, and then parts
    // from it. The fourth entry is buyIn here but position there, and the sixth is result here but
    // seats there. An array made for one filter must not be passed as the other, while the object
    // form goes by key and does not depend on the order.
    return input_record("SessionFilter", field("period", &F::period), field("game", &F::game),
                        field("stakes", &F::stakes), field("buyIn", &F::buy_in), field("players", &F::players),
                        field("result", &F::result), field("site", &F::site), field("sites", &F::sites))
        .at_least(8);
}

constexpr auto json_record(std::type_identity<q::SessionOrder>, RecordTag) {
    return input_record("SessionOrder", field("sort", &q::SessionOrder::sort),
                        field("descending", &q::SessionOrder::descending));
}

constexpr auto json_record(std::type_identity<q::PlayerQuery>, RecordTag) {
    using P = q::PlayerQuery;
    // Site and sites close the list, as they do in the hand, session and report filters. In the
    // array form they are the eighth and ninth entries, after notedSince.
    return input_record("PlayerQuery", field("search", &P::search), field("minHands", &P::min_hands),
                        field("sort", &P::sort), field("descending", &P::descending), field("label", &P::label),
                        field("notes", &P::notes), field("notedSince", &P::noted_since), field("site", &P::site),
                        field("sites", &P::sites));
}

constexpr auto json_record(std::type_identity<q::OwnTournament>, RecordTag) {
    return input_record("OwnTournament", field("site", &q::OwnTournament::site), field("id", &q::OwnTournament::id),
                        field("player", &q::OwnTournament::player));
}

// The seats and the money kind must be there in the array form, null or not.
constexpr auto json_record(std::type_identity<q::ReportScope>, RecordTag) {
    using S = q::ReportScope;
    // The minimum counts entries from the front, so it holds only while game, period, seats and
    // money stay the first four. For example, an array of those four reads with site and sites
    // left off, but one that stops after seats has three entries and fails. Moving site ahead of
    // money would make site required instead.
    return input_record("ReportScope", field("game", &S::game), field("period", &S::period),
                        field("seats", &S::seats), field("money", &S::money), field("site", &S::site),
                        field("sites", &S::sites))
        .at_least(4);
}

constexpr auto json_record(std::type_identity<q::BuilderQuery>, RecordTag) {
    // In the array form "then" is the second entry, directly after the grouping it follows, with
    // positions third and showdown fourth.
    return input_record("BuilderQuery", field("grouping", &q::BuilderQuery::grouping),
                        field("then", &q::BuilderQuery::then), field("positions", &q::BuilderQuery::positions),
                        field("showdown", &q::BuilderQuery::showdown));
}

constexpr auto json_record(std::type_identity<q::HabitsScope>, RecordTag) {
    using S = q::HabitsScope;
    // Close to ReportScope, but with another order and other fields. Money is third and seats
    // fifth here, against seats third and money fourth there; position is added and there is no
    // sites list. Arrays for the two scopes are not interchangeable even though game and period
    // lead both.
    return input_record("HabitsScope", field("game", &S::game), field("period", &S::period),
                        field("money", &S::money), field("position", &S::position), field("seats", &S::seats),
                        field("site", &S::site));
}

constexpr auto json_record(std::type_identity<q::DayRange>, RecordTag) {
    // In the array form the first entry is the start of the range and the second its end.
    return input_record("DayRange", field("from", &q::DayRange::from), field("to", &q::DayRange::to));
}

constexpr auto json_record(std::type_identity<q::HabitStretches>, RecordTag) {
    // The recent stretch comes first, so an array of the two runs backwards in time: [recent,
    // earlier]. Swapping the fields here would swap the two sides of the comparison for a page
    // that sends the array form.
    return input_record("HabitStretches", field("recent", &q::HabitStretches::recent),
                        field("earlier", &q::HabitStretches::earlier));
}

// --- Answers -----------------------------------------------------------------

// A hand as the hand lists show it, in the form the hand store keeps.
struct HandSummaryForm {
    // This struct carries just the name. The fields of the answer are set by
    // hands::library::write_summary, so it cannot be used to add or rename a key.
    static constexpr std::string_view name = "HandSummary";
};
// Writing is handed to the hand library's own function instead of a field list in this file. The
// answer and that function's output thus stay the same by construction, and a change to
// write_summary also changes what the pages receive.
template <>
struct Codec<hands::library::HandSummary>
    : ModuleWrittenCodec<hands::library::HandSummary, hands::library::write_summary, HandSummaryForm> {};

// The answers are built with record, where the arguments above use input_record. Choose by
// direction: a type that a page sends needs the input form, and one that the database fills needs
// this one.
constexpr auto json_record(std::type_identity<db::summaries::TournamentTitle>, RecordTag) {
    using T = db::summaries::TournamentTitle;
    return record("TournamentTitle", field("name", &T::name), field("game", &T::game), field("players", &T::players));
}

constexpr auto json_record(std::type_identity<db::sessions::Stakes>, RecordTag) {
    return record("Stakes", field("smallBlind", &db::sessions::Stakes::small_blind),
                  field("bigBlind", &db::sessions::Stakes::big_blind));
}

constexpr auto json_record(std::type_identity<q::StakesSeen>, RecordTag) {
    // The currency travels with the blinds, unlike in Stakes above. Blinds of 1 and 2 in dollars
    // and 1 and 2 in euros are therefore two different entries for the page, where Stakes would
    // give the same text for both.
    return record("StakesSeen", field("currency", &q::StakesSeen::currency),
                  field("smallBlind", &q::StakesSeen::small_blind), field("bigBlind", &q::StakesSeen::big_blind));
}

constexpr auto json_record(std::type_identity<q::CurrencyPlayed>, RecordTag) {
    return record("CurrencyPlayed", field("currency", &q::CurrencyPlayed::currency),
                  field("cashHands", &q::CurrencyPlayed::cash_hands),
                  field("tournaments", &q::CurrencyPlayed::tournaments));
}

constexpr auto json_record(std::type_identity<q::HandsPage>, RecordTag) {
    using P = q::HandsPage;
    // The page's hands and its counts come from separate members. Nothing is counted while
    // writing, so whoever fills q::HandsPage has to set total and all itself and cannot rely on
    // them following the length of hands.
    return record("HandsPage", field("total", &P::total), field("all", &P::all), field("hands", &P::hands),
                  field("shownCurrency", &P::shown_currency), field("stakes", &P::stakes),
                  field("anyImported", &P::any_imported), field("anyTournament", &P::any_tournament),
                  field("anyCash", &P::any_cash), field("tournamentTitle", &P::tournament_title));
}

constexpr auto json_record(std::type_identity<q::SessionTournament>, RecordTag) {
    using T = q::SessionTournament;
    // Both buyIn and buyInCents are copied from their own members, and neither is derived from the
    // other here. Code that changes one has to keep the other in step.
    return record("SessionTournament", field("id", &T::id), field("buyIn", &T::buy_in),
                  field("buyInCents", &T::buy_in_cents), field("currency", &T::currency), field("level", &T::level),
                  field("title", &T::title));
}

constexpr auto json_record(std::type_identity<q::SessionRow>, RecordTag) {
    using R = q::SessionRow;
    // The duration is a member of its own and is not worked out from startedMs and endedMs during
    // writing. The same goes for net and netBb. A row changed after it was built needs these
    // values changed together, or the page shows figures that disagree.
    return record("SessionRow", field("id", &R::id), field("site", &R::site), field("format", &R::format),
                  field("currency", &R::currency), field("tournament", &R::tournament),
                  field("startedMs", &R::started_ms), field("endedMs", &R::ended_ms),
                  field("durationMinutes", &R::duration_minutes), field("hands", &R::hands),
                  field("tables", &R::tables), field("stakes", &R::stakes), field("maxSeats", &R::max_seats),
                  field("net", &R::net), field("netCurrency", &R::net_currency), field("netBb", &R::net_bb));
}

constexpr auto json_record(std::type_identity<q::SessionsPage>, RecordTag) {
    using P = q::SessionsPage;
    return record("SessionsPage", field("total", &P::total), field("all", &P::all), field("sessions", &P::sessions),
                  field("stakes", &P::stakes), field("buyIns", &P::buy_ins),
                  field("anyTournament", &P::any_tournament), field("anyCash", &P::any_cash));
}

// "tournament:" and the tournament's number: the row's key on the pages.
std::string tournament_key(const q::TournamentResult& result);
// When the tournament started, in UTC ("2026-03-04T10:00:00.000Z").
std::string tournament_start(const q::TournamentResult& result);

constexpr auto json_record(std::type_identity<q::TournamentResult>, RecordTag) {
    using T = q::TournamentResult;
    // A computed entry calls a function with the whole result at the time of writing, while a
    // field copies a member. The page's "id" and "startedAt" thus have no member behind them and
    // cannot drift from the data they are made from. The raw tournamentId and startedMs go out
    // beside them, for code that needs the number or the instant and not the text.
    return record("TournamentResult", computed("id", &tournament_key), field("sessionId", &T::session_id),
                  field("tournamentId", &T::tournament_id), field("site", &T::site), field("buyIn", &T::buy_in),
                  field("buyInCents", &T::buy_in_cents), field("currency", &T::currency),
                  field("entries", &T::entries), field("costCents", &T::cost_cents),
                  computed("startedAt", &tournament_start), field("startedMs", &T::started_ms),
                  field("durationMinutes", &T::duration_minutes), field("hands", &T::hands),
                  field("place", &T::place), field("finished", &T::finished), field("prizeCents", &T::prize_cents),
                  field("bountiesCents", &T::bounties_cents), field("prizeUnknown", &T::prize_unknown),
                  field("netCents", &T::net_cents), field("title", &T::title),
                  field("fromSummary", &T::from_summary));
}

constexpr auto json_record(std::type_identity<q::Dashboard>, RecordTag) {
    using D = q::Dashboard;
    // The two halves are written side by side, each with its own flag and its own recent list, so
    // a page can tell the cash part from the tournament part without looking inside the rows.
    return record("Dashboard", field("cash", &D::cash), field("tournaments", &D::tournaments),
                  field("anyCash", &D::any_cash), field("anyTournaments", &D::any_tournaments),
                  field("recentCash", &D::recent_cash), field("recentTournaments", &D::recent_tournaments));
}

constexpr auto json_record(std::type_identity<q::MatrixCell>, RecordTag) {
    return record("MatrixCell", field("hand", &q::MatrixCell::hand), field("dealt", &q::MatrixCell::dealt),
                  field("netBb", &q::MatrixCell::net_bb), field("won", &q::MatrixCell::won));
}

constexpr auto json_record(std::type_identity<q::LastSeen>, RecordTag) {
    return record("LastSeen", field("local", &q::LastSeen::local), field("zone", &q::LastSeen::zone));
}

constexpr auto json_record(std::type_identity<q::PlayerRow>, RecordTag) {
    return record("PlayerRow", field("site", &q::PlayerRow::site), field("name", &q::PlayerRow::name),
                  field("counters", &q::PlayerRow::counters), field("lastSeen", &q::PlayerRow::last_seen));
}

constexpr auto json_record(std::type_identity<q::SeatsCount>, RecordTag) {
    return record("SeatsCount", field("seats", &q::SeatsCount::seats), field("hands", &q::SeatsCount::hands));
}

constexpr auto json_record(std::type_identity<q::LabelCount>, RecordTag) {
    return record("LabelCount", field("label", &q::LabelCount::label), field("players", &q::LabelCount::players));
}

constexpr auto json_record(std::type_identity<q::PlayerShelves>, RecordTag) {
    using S = q::PlayerShelves;
    return record("PlayerShelves", field("everyone", &S::everyone), field("withNotes", &S::with_notes),
                  field("recentlyNoted", &S::recently_noted), field("labels", &S::labels));
}

constexpr auto json_record(std::type_identity<q::PlayersPage>, RecordTag) {
    using P = q::PlayersPage;
    // The shelves and the seat counts are part of the same answer as the rows, so a page gets them
    // from one query and needs no second call to draw its filters.
    return record("PlayersPage", field("total", &P::total), field("players", &P::players),
                  field("handsBySeats", &P::hands_by_seats), field("shelves", &P::shelves));
}

constexpr auto json_record(std::type_identity<q::TablesTogether>, RecordTag) {
    using T = q::TablesTogether;
    return record("TablesTogether", field("format", &T::format), field("seats", &T::seats), field("hands", &T::hands));
}

constexpr auto json_record(std::type_identity<q::TournamentTogether>, RecordTag) {
    using T = q::TournamentTogether;
    // Here startedAt is a stored member, already in its final form when the record is written. In
    // TournamentResult the key of the same name is computed from the result instead, so a change
    // to tournament_start does not reach this record.
    return record("TournamentTogether", field("tournamentId", &T::tournament_id), field("buyIn", &T::buy_in),
                  field("startedAt", &T::started_at), field("hands", &T::hands), field("title", &T::title));
}

constexpr auto json_record(std::type_identity<q::PlayedTogether>, RecordTag) {
    return record("PlayedTogether", field("tables", &q::PlayedTogether::tables),
                  field("tournaments", &q::PlayedTogether::tournaments));
}

// Each player's counters by name, in the order the counts came.
template <>
struct Codec<stats::CountsByPlayer> : NamedValuesCodec<stats::CountsByPlayer, stats::PlayerCounters> {};

constexpr auto json_record(std::type_identity<q::MoneyCount>, RecordTag) {
    return record("MoneyCount", field("money", &q::MoneyCount::money), field("hands", &q::MoneyCount::hands));
}

constexpr auto json_record(std::type_identity<q::HeroSummary>, RecordTag) {
    using S = q::HeroSummary;
    return record("HeroSummary", field("hands", &S::hands), field("bbPer100", &S::bb_per_100),
                  field("chipsWon", &S::chips_won), field("cashKind", &S::cash_kind),
                  field("flopsSeen", &S::flops_seen), field("wonWithoutShowdown", &S::won_without_showdown),
                  field("tournaments", &S::tournaments), field("tournamentNetCents", &S::tournament_net_cents),
                  field("tournamentCurrency", &S::tournament_currency), field("roi", &S::roi),
                  field("roiLeftOut", &S::roi_left_out), field("inTheMoney", &S::in_the_money));
}

constexpr auto json_record(std::type_identity<q::HeroStatistics>, RecordTag) {
    using H = q::HeroStatistics;
    return record("HeroStatistics", field("overall", &H::overall), field("ep", &H::ep), field("mp", &H::mp),
                  field("co", &H::co), field("btn", &H::btn), field("sb", &H::sb), field("bb", &H::bb),
                  field("summary", &H::summary), field("today", &H::today), field("inPeriod", &H::in_period),
                  field("firstDay", &H::first_day), field("lastDay", &H::last_day),
                  field("handsBySeats", &H::hands_by_seats), field("commonestSeats", &H::commonest_seats),
                  field("seats", &H::seats), field("money", &H::money), field("moneyKinds", &H::money_kinds));
}

constexpr auto json_record(std::type_identity<q::ReportGroup>, RecordTag) {
    using G = q::ReportGroup;
    // The counts go out as they are, with no ratios formed, which lets groups be added before
    // dividing. Winning 1 of 2 showdowns and 3 of 8 makes 4 of 10, or 40%, whereas averaging the
    // two percentages would give 43.75%.
    return record("ReportGroup", field("key", &G::key), field("hands", &G::hands), field("net", &G::net),
                  field("netBb", &G::net_bb), field("evBb", &G::ev_bb), field("sawFlop", &G::saw_flop),
                  field("showdowns", &G::showdowns), field("wonAtShowdown", &G::won_at_showdown));
}

constexpr auto json_record(std::type_identity<q::Report>, RecordTag) {
    using R = q::Report;
    // The total is a member beside the rows and is not added up from them here, so dropping a row
    // from the list before writing leaves the total unchanged.
    return record("Report", field("rows", &R::rows), field("total", &R::total),
                  field("pendingAllIns", &R::pending_all_ins), field("tableSizes", &R::table_sizes),
                  field("moneyKinds", &R::money_kinds));
}

// The counts a report builder's group holds besides its sums, by their keys,
// in the order of the group's counts.
inline constexpr std::array<std::string_view, 27> builder_count_keys = {
    "preflop",          "vpip",           "pfr",          "unopened",       "limps",
    "threeBetChances",  "threeBets",      "rfiChances",   "rfis",           "coldCallChances",
    "coldCalls",        "stealsFaced",    "stealsCalled", "stealsThreeBet", "cbetChances",
    "cbets",            "cbetIpChances",  "cbetsIp",      "cbetOopChances", "cbetsOop",
    "riverCbetChances", "riverCbets",     "checkRaisesFaced", "foldsToCheckRaise", "postflopAggressive",
    "postflopActions",  "pfrChances",
};
// Ties the number of names to the size of the group's counts, so adding a count without its key,
// or a key without its count, stops the build. It compares sizes only. Two keys in swapped places
// still compile and would send each count under the other's name.
static_assert(builder_count_keys.size() == std::tuple_size_v<decltype(q::BuilderGroup::counts)>);

// The index is a template parameter because computed is given a plain function pointer, which has
// no room for a captured value. Each index yields a function of its own: builder_count<1> reads
// counts[1], the one sent as "vpip".
template <std::size_t Index>
std::uint64_t builder_count(const q::BuilderGroup& group) {
    return group.counts[Index];
}

template <std::size_t... Index>
constexpr auto builder_counts(std::index_sequence<Index...>) {
    // The pack expands to one entry per index, pairing the name and the count at the same place.
    // Index 0 gives "preflop" with counts[0], and index 26, the last, gives "pfrChances" with
    // counts[26].
    return std::tuple{computed(builder_count_keys[Index], &builder_count<Index>)...};
}

constexpr auto json_record(std::type_identity<q::BuilderGroup>, RecordTag) {
    using G = q::BuilderGroup;
    // The thirteen named fields and the twenty-seven counts are joined into one flat list of forty
    // entries, so the counts appear beside "key" and "hands" and not in an object of their own. A
    // count's key must therefore differ from the thirteen names written out here. The record is
    // made with record_of because its entries arrive as a ready tuple.
    return record_of("BuilderGroup",
                     std::tuple_cat(std::tuple{field("key", &G::key), field("parent", &G::parent),
                                               field("hands", &G::hands), field("net", &G::net),
                                               field("netBb", &G::net_bb), field("evBb", &G::ev_bb),
                                               field("netBbSquares", &G::net_bb_squares),
                                               field("evBbSquares", &G::ev_bb_squares),
                                               field("sawFlop", &G::saw_flop), field("showdowns", &G::showdowns),
                                               field("wonAtShowdown", &G::won_at_showdown),
                                               field("wonWithoutShowdown", &G::won_without_showdown),
                                               field("showdownBb", &G::showdown_bb)},
                                    builder_counts(std::make_index_sequence<builder_count_keys.size()>())));
}

constexpr auto json_record(std::type_identity<q::BuilderSession>, RecordTag) {
    return record("BuilderSession", field("key", &q::BuilderSession::key),
                  field("startedMs", &q::BuilderSession::started_ms), field("endedMs", &q::BuilderSession::ended_ms));
}

constexpr auto json_record(std::type_identity<q::BuilderReport>, RecordTag) {
    using R = q::BuilderReport;
    // The sessions are listed once beside the rows, each with its key and times, and are not
    // repeated inside the groups.
    return record("BuilderReport", field("rows", &R::rows), field("total", &R::total),
                  field("pendingAllIns", &R::pending_all_ins), field("commonestSeats", &R::commonest_seats),
                  field("sessions", &R::sessions));
}

// The point's time in UTC; a time outside the years 1 to 9999 as the first
// moment of 1970.
std::optional<std::string> point_time(const q::ResultPoint& point);

constexpr auto json_record(std::type_identity<q::ResultPoint>, RecordTag) {
    using P = q::ResultPoint;
    // The time is computed as text under "at", while the other entries copy members directly. The
    // conversion, with its fallback for times out of range, thus lives in point_time alone.
    return record("ResultPoint", field("hands", &P::hands), field("net", &P::net), field("ev", &P::ev),
                  field("showdown", &P::showdown), field("nonShowdown", &P::non_showdown),
                  computed("at", &point_time), field("session", &P::session),
                  field("evByPosition", &P::ev_by_position));
}

// One of the habits' spots, by name.
struct HabitSpotCodec {
    // Writes the text as it was given, without looking it up. The spot has to be one of
    // q::habit_spot_names for the answer to match the type declared below.
    static void write(json::Writer& out, std::string_view spot) { out.value(spot); }
    static std::string type(TypeScript& ts) {
        // The union is built from the same table of names the queries use, so a spot added there
        // reaches the pages' type without an edit here.
        return ts.named("HabitSpot", [](TypeScript&) { return codec_detail::word_union(q::habit_spot_names); });
    }
};

constexpr auto json_record(std::type_identity<q::HabitCount>, RecordTag) {
    using C = q::HabitCount;
    // The codec is named for this one field because the spot is held as text. By its C++ type
    // alone it would be declared to the pages as an ordinary string, and they would lose the check
    // on the spot's name.
    return record("HabitCount", field<HabitSpotCodec>("spot", &C::spot), field("could", &C::could), field("did", &C::did),
                  field("netBb", &C::net_bb), field("netBbSquares", &C::net_bb_squares), field("evBb", &C::ev_bb),
                  field("earlierCould", &C::earlier_could), field("earlierDid", &C::earlier_did),
                  field("recentCould", &C::recent_could), field("recentDid", &C::recent_did));
}

constexpr auto json_record(std::type_identity<q::HabitSeat>, RecordTag) {
    return record("HabitSeat", field("position", &q::HabitSeat::position), field("hands", &q::HabitSeat::hands),
                  field("spots", &q::HabitSeat::spots));
}

constexpr auto json_record(std::type_identity<q::Habits>, RecordTag) {
    using H = q::Habits;
    // Spots appears at two levels: here for the habits as a whole, and again inside HabitSeat for
    // one position. The two are separate members, so neither is summed from the other while
    // writing.
    return record("Habits", field("hands", &H::hands), field("spots", &H::spots), field("seats", &H::seats),
                  field("commonestSeats", &H::commonest_seats), field("pendingAllIns", &H::pending_all_ins),
                  field("moneyKinds", &H::money_kinds));
}

}  // namespace app
