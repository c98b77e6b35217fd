/*
 * Reads the general part of a tournament document into a summary, in steps whose order decides the
 * outcome. The number and place come first, and without them the text is passed over with no
 * result. After that, an unreadable total buy-in or prize is a refusal, while the remaining fields
 * may be missing without stopping the summary.
 */
#include "hands/partypoker/tournament_summary.hpp"

#include <algorithm>

#include "hands/partypoker/amounts.hpp"
#include "hands/partypoker/refusal.hpp"
#include "hands/partypoker/refusals.hpp"
#include "hands/partypoker/times.hpp"
#include "hands/partypoker/xml_reader.hpp"
#include "text/text.hpp"

namespace hands::partypoker {

namespace {

constexpr std::string_view summary_game = "No Limit Hold'em";

template <std::unsigned_integral T>
std::optional<T> number_of(const Element& general, std::string_view child) {
    std::optional<std::string> found = child_text(general, child);
    // A missing child and one that does not parse give the same empty answer, so callers cannot
    // tell them apart.
    return found ? text::parse_uint<T>(*found) : std::nullopt;
}

std::optional<std::uint64_t> cents_of(const Element& general, std::string_view child) {
    std::optional<std::string> found = child_text(general, child);
    return found ? amount(*found, true) : std::nullopt;
}

}  // namespace

std::optional<SummaryResult> tournament_summary(std::string_view text, std::span<const std::string> screen_names) {
    std::expected<Element, ParseError> root = read_xml(text);
    if (!root)
        return std::nullopt;
    const Element* general = root->child("general");
    if (!general)
        return std::nullopt;
    std::optional<std::uint64_t> id = number_of<std::uint64_t>(*general, "tournamentcode");
    if (!id)
        return std::nullopt;
    std::optional<std::uint32_t> place = number_of<std::uint32_t>(*general, "place");
    if (!place)
        return std::nullopt;
    std::optional<std::string> currency_text = child_text(*general, "tournamentcurrency");
    std::optional<Currency> currency = currency_text ? currency_of_code(*currency_text) : std::nullopt;
    std::optional<std::uint64_t> total_buy_in = cents_of(*general, "totalbuyin");
    // This check must stay below those for number and place: moved above them, it would refuse
    // documents that now give nothing. A missing total buy-in is refused like an unreadable one.
    if (!total_buy_in)
        return refused(text, general->start, refusals::buy_in_does_not_read);
    std::optional<std::uint64_t> prize = cents_of(*general, "win");
    if (!prize)
        return refused(text, general->start, refusals::prize_does_not_read);

    pokerstars::summary::TournamentSummary summary;
    summary.id = *id;
    summary.name = child_text(*general, "tournamentname");
    summary.game = std::string(summary_game);
    summary.buyIn = buy_in(child_text(*general, "buyin").value_or(std::string()), currency);
    summary.buyInCents = total_buy_in;
    // The summary's own currency is set only when the total is above zero; the buy-in above
    // receives the currency either way.
    if (*total_buy_in > 0)
        summary.currency = currency;
    // A start that site_time cannot read leaves `started` empty instead of refusing the summary.
    if (std::optional<std::string> start = child_text(*general, "startdate"))
        summary.started = site_time(*start);
    std::optional<std::string> nickname = child_text(*general, "nickname");
    // The nickname is moved only after the search, which still compares it with the screen names.
    if (nickname && std::find(screen_names.begin(), screen_names.end(), *nickname) != screen_names.end())
        summary.hero = std::move(nickname);
    summary.place = place;
    summary.prize = prize;
    return summary;
}

}  // namespace hands::partypoker
