// The JSON form of a hand that the front-end reads, and the readers of the
// hand's parts that stored records (the hand summary, command arguments) use.
// Keys are written in a fixed order; of the optional values only "siteNumber"
// and "cashDrop" are ever left out, every other absent value is null.
// Pure functions, safe from any thread.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "hands/hand.hpp"
#include "json/json.hpp"

namespace hands {

// The hand as compact JSON.
std::string hand_json(const Hand& hand);

// Writes the hand as one JSON object at the writer's position.
void write_hand(json::Writer& out, const Hand& hand);

// Writers of parts that other records hold too.
void write_currency(json::Writer& out, std::optional<Currency> currency);  // "eur" ... or null
void write_format(json::Writer& out, TableFormat format);                  // "regular" or "fastFold"
void write_site_time(json::Writer& out, const SiteTime& time);             // {"local","zone"}
void write_tournament(json::Writer& out, const std::optional<Tournament>& tournament);  // object or null

// A card from a JSON string; "not a card: \"1c\"" for a string that is no card.
std::expected<Card, json::Error> read_card(const json::Value& value);

// A currency from "eur", "usd", "gbp" or "cad".
std::expected<Currency, json::Error> read_currency(const json::Value& value);

// The optional currency under `name`: a missing key or null reads as none.
std::expected<std::optional<Currency>, json::Error> read_optional_currency(const json::Value& object,
                                                                           std::string_view name);

// A table format from "regular" or "fastFold".
std::expected<TableFormat, json::Error> read_format(const json::Value& value);

// A site time from {"local","zone"}, both required strings.
std::expected<SiteTime, json::Error> read_site_time(const json::Value& value);

// A tournament from {"id","buyIn","level"} and the optional "buyInCents" and "currency".
std::expected<Tournament, json::Error> read_tournament(const json::Value& value);

}  // namespace hands
