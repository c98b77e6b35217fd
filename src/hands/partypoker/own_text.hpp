// The one-game document: a complete iPoker session of its own that holds the
// session's general part and one game, kept by the hand database as the
// hand's raw text. Every other player's name is replaced by the seat label
// the hand gives that player, so that the stored text names nobody but the
// user. Pure function, safe from any thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "hands/partypoker/element.hpp"
#include "hands/partypoker/game_reader.hpp"

namespace hands::partypoker {

// The one-game document of `game`, read from the session `text` whose root is
// `session` and general part `general`. Every "name" and "player" attribute in
// the game that names a player of `renames` gets that player's display name,
// whatever its quoting; a tournament game that names no level gains a level
// element, so that it reads alone as it did within its session.
std::string own_text(std::string_view text, const Element& session, const Element& general, const Element& game,
                     std::span<const Rename> renames, bool tournament, std::uint32_t level);

}  // namespace hands::partypoker
