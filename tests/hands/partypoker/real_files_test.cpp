// Real iPoker session files from other skins of the same network, read in
// place. None of them names its table size or blinds in the session, so each
// is read twice: as written (every game must come out as a hand or as one of
// the reader's own refusals) and with those facts added to its general part,
// so that the real games go through the betting replay, the checks and the
// one-game documents too.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hands/partypoker/element.hpp"
#include "hands/partypoker/refusals.hpp"
#include "hands/partypoker/session_reader.hpp"
#include "hands/partypoker/xml_reader.hpp"
#include "text/text.hpp"

namespace {

namespace fs = std::filesystem;
using hands::partypoker::HandResult;

struct RealFile {
    std::string name;
    std::string text;
};

std::vector<RealFile> real_files() {
    std::vector<RealFile> files;
    fs::path folder = fs::path(TARSK_FIXTURES_DIR) / "unit-samples" / "IPoker";
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error))
            continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        files.push_back({it->path().lexically_relative(folder).string(), content.str()});
    }
    return files;
}

// The sum of the first action of type `code` in the text, or "0".
std::string first_sum(const std::string& text, std::string_view code) {
    std::string marker = "type=\"" + std::string(code) + "\" sum=\"";
    std::size_t at = text.find(marker);
    if (at == std::string::npos)
        return "0";
    at += marker.size();
    return text.substr(at, text.find('"', at) - at);
}

// The file with a table size of 10, the blinds of its first postings and, as
// the user, the first player listed.
std::string with_table_facts(std::string text) {
    std::string facts = "<tablesize>10</tablesize><smallblind>" + first_sum(text, "1") + "</smallblind><bigblind>" +
                        first_sum(text, "2") + "</bigblind>";
    std::size_t general = text.find("<general>");
    if (general != std::string::npos)
        text.insert(general + 9, facts);
    std::size_t name = text.find(" name=\"");
    std::size_t nickname = text.find("<nickname>");
    if (name != std::string::npos && nickname != std::string::npos) {
        name += 7;
        std::string user = text.substr(name, text.find('"', name) - name);
        std::size_t close = text.find("</nickname>", nickname);
        text.replace(nickname + 10, close - nickname - 10, user);
    }
    return text;
}

// What was collected and raked adds up to the pot, as the reader checked.
void expect_sound(const hands::Hand& hand, const std::string& file) {
    std::uint64_t paid = hand.rake;
    for (const hands::Payout& payout : hand.collected)
        paid += payout.amount;
    EXPECT_EQ(paid, hand.totalPot) << file << " hand " << hand.id;
}

// Whether the reason is one of the reader's own phrases.
bool party_own_phrase(const std::string& reason) {
    namespace r = hands::partypoker::refusals;
    static const std::set<std::string_view> phrases = {
        r::text_where_element, r::name_does_not_read, r::attribute_does_not_read, r::ends_too_soon,
        r::closed_by_another, r::xml_not_read, r::entity_does_not_read, r::more_after_session, r::nested_too_deep,
        r::not_a_session, r::session_without_general, r::other_game, r::other_mode, r::currency_not_read,
        r::table_size_does_not_read, r::tournament_number_does_not_read, r::game_without_number,
        r::game_without_general, r::game_without_start, r::start_does_not_read, r::amount_does_not_read,
        r::level_does_not_read, r::game_without_players, r::player_missing_field, r::seat_does_not_read,
        r::seats_of_no_table, r::same_name, r::same_seat, r::named_like_a_seat, r::round_does_not_read,
        r::cards_do_not_read, r::cards_of_nobody, r::not_at_table, r::board_card_hidden, r::cards_of_unread_kind,
        r::action_without_number, r::action_of_nobody, r::action_without_sum, r::action_without_type,
        r::round_part_not_read, r::fold_or_check_with_money, r::raise_to_no_more, r::action_type_not_read,
        r::more_than_had, r::all_in_leaves_chips, r::bets_do_not_add_up, r::pot_does_not_add_up, r::no_button,
        r::sum_too_large,
    };
    return phrases.contains(reason) || (reason.starts_with("no ") && reason.ends_with(" in the session"));
}

// Every name and player attribute of a one-game document is the user's
// name, a seat label or empty.
void expect_no_other_names(const std::string& own, const std::string& user, const std::string& file) {
    auto root = hands::partypoker::read_xml(own);
    ASSERT_TRUE(root.has_value()) << file;
    std::vector<const hands::partypoker::Element*> pending = {&*root};
    while (!pending.empty()) {
        const hands::partypoker::Element* element = pending.back();
        pending.pop_back();
        for (const auto& attribute : element->attributes)
            if (attribute.name == "name" || attribute.name == "player") {
                EXPECT_TRUE(attribute.value.empty() || attribute.value == user ||
                            attribute.value.starts_with("Seat "))
                    << file << ": " << attribute.value;
            }
        for (const auto& child : element->children)
            pending.push_back(&child);
    }
}

std::string nickname_of(const std::string& text) {
    std::size_t at = text.find("<nickname>");
    if (at == std::string::npos)
        return {};
    at += 10;
    return text.substr(at, text.find("</nickname>", at) - at);
}

TEST(RealIPokerFiles, ReadAsWrittenGiveHandsOrOwnRefusals) {
    std::vector<RealFile> files = real_files();
    if (files.empty())
        GTEST_SKIP() << "no unit-samples/IPoker folder under " << TARSK_FIXTURES_DIR;
    for (const RealFile& file : files) {
        auto results = hands::partypoker::parse_file_with_text(file.text);
        EXPECT_EQ(results.size(), hands::partypoker::parse_file(file.text).size()) << file.name;
        for (const auto& [own, result] : results) {
            if (result)
                expect_sound(*result, file.name);
            else
                EXPECT_TRUE(party_own_phrase(result.error().reason)) << file.name << ": " << result.error().reason;
        }
    }
}

TEST(RealIPokerFiles, WithTableFactsGoThroughTheReplay) {
    std::vector<RealFile> files = real_files();
    if (files.empty())
        GTEST_SKIP() << "no unit-samples/IPoker folder under " << TARSK_FIXTURES_DIR;
    // These skins count a returned bet in the winner's "win", so most real
    // games stop at the pot check; getting there means every action played.
    std::size_t played_through = 0;
    for (const RealFile& file : files) {
        std::string text = with_table_facts(file.text);
        std::string user = nickname_of(text);
        for (const auto& [own, result] : hands::partypoker::parse_file_with_text(text)) {
            if (!result) {
                EXPECT_TRUE(party_own_phrase(result.error().reason)) << file.name << ": " << result.error().reason;
                if (result.error().reason == hands::partypoker::refusals::pot_does_not_add_up)
                    ++played_through;
                continue;
            }
            ++played_through;
            expect_sound(*result, file.name);
            EXPECT_EQ(hands::partypoker::parse_hand(own), result) << file.name;
            expect_no_other_names(own, user, file.name);
        }
    }
    EXPECT_GE(played_through, 20u);
}

}  // namespace
