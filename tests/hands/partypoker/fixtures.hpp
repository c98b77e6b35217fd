// Small iPoker sessions written for the tests: a cash game and a tournament
// game, each easy to vary by replacing one piece of its text.
#pragma once

#include <string>
#include <string_view>

namespace partypoker_fixtures {

// A heads-up euro cash game at a six-seat table. The user "hero" (seat 1,
// button) posts the small blind and raises to 0.06; "villain" (seat 3, the
// hand's seat 2) calls, checks the flop, and folds to a bet of 0.10, which
// comes back uncalled. The pot of 0.12 is won as 0.11 with 0.01 rake.
inline constexpr std::string_view cash_general = R"(<general>
    <mode>real</mode>
    <gametype>Holdem NL €0.01/€0.02</gametype>
    <tablename>Alpha, 12345</tablename>
    <tablecurrency>EUR</tablecurrency>
    <tablesize>6</tablesize>
    <nickname>hero</nickname>
    <smallblind>€0.01</smallblind>
    <bigblind>€0.02</bigblind>
  </general>)";

inline constexpr std::string_view cash_game = R"(<game gamecode="1001">
    <general>
      <startdate>2024-03-07 21:05:09</startdate>
      <players>
        <player seat="1" name="hero" chips="€2" dealer="1" win="€0.11" bet="€0.16" rakeamount="€0.01" />
        <player seat="3" name="villain" chips="€1.50" dealer="0" win="€0" bet="€0.06" />
      </players>
    </general>
    <round no="0">
      <action no="1" player="hero" type="1" sum="€0.01" />
      <action no="2" player="villain" type="2" sum="€0.02" />
    </round>
    <round no="1">
      <cards type="Pocket" player="hero">HA S10</cards>
      <cards type="Pocket" player="villain">X X</cards>
      <action no="3" player="hero" type="23" sum="€0.06" />
      <action no="4" player="villain" type="3" sum="€0.04" />
    </round>
    <round no="2">
      <cards type="Flop" player="">D2 C7 HK</cards>
      <action no="5" player="villain" type="4" sum="€0" />
      <action no="6" player="hero" type="5" sum="€0.10" />
      <action no="7" player="villain" type="0" sum="€0" />
    </round>
  </game>)";

// A tournament game of three players, chips only. "hero" shoves 500 from
// the big blind and loses to "anna"; the session's general part gives the
// user's place and prize. The game names no level.
inline constexpr std::string_view tournament_general = R"(<general>
    <mode>real</mode>
    <gametype>Holdem NL Tournament</gametype>
    <tablename>Sunday Special, 7</tablename>
    <tablesize>9</tablesize>
    <nickname>hero</nickname>
    <tournamentcode>555666</tournamentcode>
    <tournamentcurrency>USD</tournamentcurrency>
    <buyin>$10 + $1</buyin>
    <totalbuyin>$11</totalbuyin>
    <place>7</place>
    <win>$1.50</win>
  </general>)";

inline constexpr std::string_view tournament_game = R"(<game gamecode="2002">
    <general>
      <startdate>2024-03-08 20:00:00</startdate>
      <smallblind>10</smallblind>
      <bigblind>20</bigblind>
      <players>
        <player seat="1" name="anna" chips="1,500" dealer="1" win="1,060" bet="500" />
        <player seat="2" name="bob" chips="800" dealer="0" win="0" bet="60" />
        <player seat="10" name="hero" chips="500" dealer="0" win="0" bet="500" />
      </players>
    </general>
    <round no="0">
      <action no="1" player="bob" type="1" sum="10" />
      <action no="2" player="hero" type="2" sum="20" />
    </round>
    <round no="1">
      <cards type="Pocket" player="hero">CK DK</cards>
      <cards type="Pocket" player="anna">SA HA</cards>
      <cards type="Pocket" player="bob">X X</cards>
      <action no="3" player="anna" type="23" sum="60" />
      <action no="4" player="bob" type="3" sum="50" />
      <action no="5" player="hero" type="7" sum="480" />
      <action no="6" player="anna" type="3" sum="440" />
      <action no="7" player="bob" type="0" sum="0" />
    </round>
    <round no="2">
      <cards type="Flop" player="">S2 D7 C9</cards>
    </round>
    <round no="3">
      <cards type="Turn" player="">H3</cards>
    </round>
    <round no="4">
      <cards type="River" player="">SJ</cards>
    </round>
  </game>)";

// A session file of the given general part and games.
inline std::string session(std::string_view general, std::string_view games, std::string_view code = "777") {
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<session sessioncode=\"";
    text.append(code).append("\">\n  ").append(general).append("\n  ").append(games).append("\n</session>\n");
    return text;
}

inline std::string cash_session() {
    return session(cash_general, cash_game);
}

inline std::string tournament_session() {
    return session(tournament_general, tournament_game);
}

// The text with the first occurrence of `from` replaced by `to`; `from` must be there.
inline std::string replaced(std::string text, std::string_view from, std::string_view to) {
    std::size_t at = text.find(from);
    if (at == std::string::npos)
        return "<missing piece: " + std::string(from) + ">";
    text.replace(at, from.size(), to);
    return text;
}

// The text with every occurrence of `from` replaced by `to`.
inline std::string replaced_all(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A tournament session of one game with blinds of 1 and 2 and the given
// players and rounds, for playing actions through.
inline std::string chips_game(std::string_view players, std::string_view rounds) {
    std::string game = R"(<game gamecode="3003">
    <general>
      <startdate>2024-03-08 20:00:00</startdate>
      <smallblind>1</smallblind>
      <bigblind>2</bigblind>
      <players>
)";
    game.append(players).append("\n      </players>\n    </general>\n").append(rounds).append("\n  </game>");
    return session(tournament_general, game);
}

}  // namespace partypoker_fixtures
