// The codecs of the values that commands of several modules send or answer:
// sites and what detection found of them, currencies, game formats, a
// player's counters and parsed hands.
// Each writes with its module's own names.
#pragma once

#include "app/codec.hpp"
#include "app/record_codec.hpp"
#include "hands/hand.hpp"
#include "hands/hand_json.hpp"
#include "sites/site_check.hpp"
#include "sites/site_id.hpp"
#include "stats/player_counters.hpp"

namespace app {

// "pokerstars", "winamax", "partypoker" or "ggpoker".
struct SiteWords {
    static constexpr std::string_view name = "SiteId";
    static constexpr const auto& all = sites::all_sites;
    static std::expected<sites::SiteId, json::Error> read(const json::Value& value) { return sites::read_site(value); }
    static void write(json::Writer& out, sites::SiteId site) { sites::write_site(out, site); }
};

template <>
struct Codec<sites::SiteId> : WordsCodec<sites::SiteId, SiteWords> {};

// "eur", "usd", "gbp" or "cad".
struct CurrencyWords {
    static constexpr std::string_view name = "Currency";
    static constexpr const auto& all = hands::all_currencies;
    static std::expected<hands::Currency, json::Error> read(const json::Value& value) {
        return hands::read_currency(value);
    }
    static void write(json::Writer& out, hands::Currency currency) { out.value(hands::currency_key(currency)); }
};

template <>
struct Codec<hands::Currency> : WordsCodec<hands::Currency, CurrencyWords> {};

// "cash" or "tournament"; also read from an object {"cash": null}.
template <>
struct Codec<stats::GameFormat> {
    static std::expected<stats::GameFormat, json::Error> read(const json::Value& value);
    static void write(json::Writer& out, stats::GameFormat format) { out.value(stats::format_key(format)); }
    static std::string type(TypeScript& ts);
};

// "hands", then each counter by its name as {"count","total"}.
template <>
struct Codec<stats::PlayerCounters> {
    static void write(json::Writer& out, const stats::PlayerCounters& counters) { stats::write_counters(out, counters); }
    static std::string type(TypeScript& ts);
};

struct CheckStatusWords {
    static constexpr std::string_view name = "CheckStatus";
    static constexpr std::array<std::string_view, 2> words = {"ok", "actionNeeded"};
};
template <>
struct Codec<sites::CheckStatus> : IndexedWordsCodec<sites::CheckStatus, CheckStatusWords> {};

// What detection found of a site; the folder and the Wine prefix left out
// when there is none, the language flags when false.
constexpr auto json_record(std::type_identity<sites::SiteCheck>, RecordTag) {
    using sites::SiteCheck;
    return record("SiteCheck", field("site", &SiteCheck::site), field("status", &SiteCheck::status),
                  field("handHistory", &SiteCheck::hand_history),
                  omitted_when_empty("handHistoryPath", &SiteCheck::hand_history_path),
                  omitted_when_empty("winePrefix", &SiteCheck::wine_prefix),
                  field("tournamentSummaries", &SiteCheck::tournament_summaries),
                  omitted_when_empty("otherLanguage", &SiteCheck::other_language),
                  omitted_when_empty("summariesOtherLanguage", &SiteCheck::summaries_other_language));
}

// A parsed hand, as the replayer reads it.
struct HandForm {
    static constexpr std::string_view name = "Hand";
};
template <>
struct Codec<hands::Hand> : ModuleWrittenCodec<hands::Hand, hands::write_hand, HandForm> {};

}  // namespace app
