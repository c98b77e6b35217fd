#include "hands/partypoker/own_text.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "hands/partypoker/unescape.hpp"

namespace hands::partypoker {

namespace {

constexpr std::string_view declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// A change to the game's source: `length` bytes at `offset` become `replacement`.
struct Edit {
    std::size_t offset;
    std::size_t length;
    std::string replacement;
};

bool names_a_player(std::string_view attribute) {
    return attribute == "name" || attribute == "player";
}

// Rewrites, by their offsets in the document, the values of the name and
// player attributes of `element` and its descendants that name a player of
// the game. Values are compared once their references are replaced, so a
// name spelled with other references or quotes is still found.
void rename_players(std::string_view text, const Element& element, std::span<const Rename> renames,
                    std::vector<Edit>& edits) {
    for (const Attribute& attribute : element.attributes) {
        if (!names_a_player(attribute.name))
            continue;
        std::optional<std::string> value = unescape(attribute.value);
        if (!value)
            continue;
        for (const Rename& rename : renames) {
            if (rename.name != *value)
                continue;
            if (rename.display_name != *value) {
                std::size_t offset = static_cast<std::size_t>(attribute.value.data() - text.data());
                char quote = text[offset - 1];
                edits.push_back(Edit{offset, attribute.value.size(), escape_attribute(rename.display_name, quote)});
            }
            break;
        }
    }
    for (const Element& child : element.children)
        rename_players(text, child, renames, edits);
}

std::string edited(std::string_view text, std::size_t from, std::size_t to, std::vector<Edit> edits) {
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.offset < b.offset; });
    std::string out;
    out.reserve(to - from + 64);
    std::size_t at = from;
    for (const Edit& edit : edits) {
        out.append(text.substr(at, edit.offset - at));
        out.append(edit.replacement);
        at = edit.offset + edit.length;
    }
    out.append(text.substr(at, to - at));
    return out;
}

}  // namespace

std::string own_text(std::string_view text, const Element& session, const Element& general, const Element& game,
                     std::span<const Rename> renames, bool tournament, std::uint32_t level) {
    std::vector<Edit> edits;
    const Element* game_general = game.child("general");
    if (tournament && game_general && !game_general->child("level") && game_general->content_start < game_general->end)
        edits.push_back(Edit{game_general->content_start, 0, "\n   <level>" + std::to_string(level) + "</level>"});
    rename_players(text, game, renames, edits);

    // The session code is copied as written; only a double quote, which would
    // end the attribute early, is escaped.
    std::string session_code;
    for (char c : session.raw_attribute("sessioncode").value_or(std::string_view()))
        if (c == '"')
            session_code += "&quot;";
        else
            session_code += c;

    std::string document(declaration);
    document.reserve(declaration.size() + 32 + (general.end - general.start) + (game.end - game.start) + 64);
    document.append("<session sessioncode=\"").append(session_code).append("\">\n");
    document.append(" ").append(text.substr(general.start, general.end - general.start)).append("\n");
    document.append(" ").append(edited(text, game.start, game.end, std::move(edits))).append("\n");
    document.append("</session>\n");
    return document;
}

}  // namespace hands::partypoker
