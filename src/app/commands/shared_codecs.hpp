// The codecs of the values that commands of several modules send or answer:
// sites, currencies, hands. Each reads and writes with its module's own reader and writer.
#pragma once

#include "app/codec.hpp"
#include "hands/hand.hpp"
#include "hands/hand_json.hpp"
#include "sites/site_id.hpp"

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

// A parsed hand, as the replayer reads it.
template <>
struct Codec<hands::Hand> : ModuleWrittenCodec<hands::Hand, hands::write_hand> {};

}  // namespace app
