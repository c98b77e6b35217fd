// The operations of the ideas board: each builds one request, sends it
// through the board's connection (board.hpp) and gives the record it
// expects or one sentence for the user. Each blocks its caller for its one
// request, bounded by its agent's time-out; several may run at once.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ideas/board.hpp"
#include "ideas/records.hpp"
#include "ideas/vocabulary.hpp"

namespace ideas {

inline constexpr std::string_view name_sentence = "A name of 3 to 24 characters.";
inline constexpr std::string_view file_missing_sentence = "The file did not reach the app.";
inline constexpr std::string_view file_too_large_sentence = "That file is over 10 MB.";
// The largest attachment, in bytes (decimal megabytes).
inline constexpr std::size_t attachment_limit = 10'000'000;

// The text percent-encoded for a request path (RFC 3986's unreserved
// characters stay).
std::string encode(std::string_view text);

// The path of a list request: "/ideas?" and the query's pieces.
std::string list_path(const IdeasQuery& query);

// The path of one idea's request, `suffix` after its id ("/vote"); an id of
// "." or ".." is refused (nothing), as it would climb out of "/ideas/".
std::optional<std::string> idea_path(std::string_view id, std::string_view suffix = {});

std::expected<IdeasPage, std::string> ideas_list(const IdeasQuery& query, const IdeasBoard& board);
std::expected<Idea, std::string> idea_get(std::string_view id, const IdeasBoard& board);
std::expected<std::vector<IdeaSummary>, std::string> ideas_similar(Kind kind, std::string_view title,
                                                                   std::string_view description,
                                                                   const IdeasBoard& board);
std::expected<Idea, std::string> idea_post(const NewIdea& idea, const IdeasBoard& board);
std::expected<Vote, std::string> idea_vote(std::string_view id, bool voted, const IdeasBoard& board);
std::expected<bool, std::string> idea_follow(std::string_view id, bool following, const IdeasBoard& board);
std::expected<Idea, std::string> idea_reply(std::string_view id, std::string_view text, IdeaStatus status,
                                            const std::optional<std::string>& fixed_in, const IdeasBoard& board);

// An upload: the bytes of a raw-body call (none when the call carried JSON)
// with the values of its headers "x-file-name" and "x-file-type".
struct Upload {
    const std::string* bytes = nullptr;
    std::optional<std::string_view> file_name;
    std::optional<std::string_view> file_type;
};
std::expected<Attachment, std::string> idea_attach(const Upload& upload, const IdeasBoard& board);

std::expected<IdeasMe, std::string> ideas_me(const IdeasBoard& board);
std::expected<IdeasMe, std::string> ideas_set_name(std::string_view name, const IdeasBoard& board);

}  // namespace ideas
