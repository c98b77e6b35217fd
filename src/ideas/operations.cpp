/*
 * Each operation checks its input, builds a request with its path and body, and passes it to
 * exchange, which sends it and has a record reader turn the answer into a result. Errors travel as
 * sentences through TRY, so the first failing step ends the operation. Operations on one idea get
 * their path from path_of before sending. Following an idea goes its own way, calling send and
 * reply itself because it accepts looser answers. Nothing is kept between calls; the board is only
 * read.
 */
#include "ideas/operations.hpp"

#include <nlohmann/json.hpp>

#include "text/text.hpp"

namespace ideas {

namespace {

constexpr std::string_view json_type = "application/json; charset=utf-8";
http::Request request(std::string method) {
    http::Request made;
    made.method = std::move(method);
    return made;
}

http::Request json_request(std::string method, std::string body) {
    http::Request made = request(std::move(method));
    made.body = std::move(body);
    made.headers.emplace_back("Content-Type", std::string(json_type));
    return made;
}

// Sends and reads as T; the sentence of a board that is not open comes first.
template <typename T>
std::expected<T, std::string> exchange(const IdeasBoard& board, http::Request made, std::string_view path,
                                       Reader<T> reader, const Agent& agent) {
    // There are two layers of failure here: TRY returns the outer one, a request that was not
    // sent, while a failed transfer stays inside `outcome` for reply to put into words.
    auto outcome = TRY(send(board, std::move(made), path, agent));
    return reply(std::move(outcome), path, reader);
}

// The form for ordinary requests, on the board's 15-second agent; idea_attach names the 90-second
// one instead.
template <typename T>
std::expected<T, std::string> exchange(const IdeasBoard& board, http::Request made, std::string_view path,
                                       Reader<T> reader) {
    return exchange(board, std::move(made), path, reader, board.agent);
}

// Refuses an id that would climb out of "/ideas/" with the sentence of an
// idea the board does not have (such an id names none), sending nothing.
std::expected<std::string, std::string> path_of(std::string_view id, std::string_view suffix,
                                                 const IdeasBoard& board) {
    // Comes before the id is looked at, so on a closed board even the id ".." gets the sentence
    // that the board is not open.
    if (!board.base)
        return std::unexpected(std::string(not_open_sentence));
    auto path = idea_path(id, suffix);
    if (!path)
        return std::unexpected(std::string(gone_sentence));
    return std::move(*path);
}

// A printable-ASCII header value (tab allowed), else empty.
std::string_view header_value(std::optional<std::string_view> value) {
    if (!value)
        return {};
    // One unfit character drops the whole value, so a line break cannot end the header early.
    // Bytes of UTF-8 beyond ASCII fail the test whether char is signed or not: "é.png" becomes
    // empty, and idea_attach then sends "file". The result is a view into the caller's text.
    for (char c : *value)
        if (!(c == '\t' || (c >= 0x20 && c <= 0x7E)))
            return {};
    return *value;
}

// Hands the parsed JSON on unchanged, for idea_follow, which looks into the answer itself.
std::expected<json::Value, json::Error> any_value(const json::Value& value) {
    return value;
}

}  // namespace

std::string encode(std::string_view text) {
    return text::percent_encoded(text);
}

// "kind" and "sort" are present in every path; the other pieces appear only when set. With the
// search " a/b " and `mine`, the path ends in "&q=a%2Fb&mine=1".
std::string list_path(const IdeasQuery& query) {
    std::vector<std::pair<std::string_view, std::string>> pieces;
    pieces.emplace_back("kind", std::string(name_of(query.kind)));
    if (query.status)
        pieces.emplace_back("status", std::string(name_of(*query.status)));
    pieces.emplace_back("sort", std::string(name_of(query.sort)));
    // A search of white space alone counts as no search and adds no piece.
    if (const std::string_view q = text::trim(query.query); !q.empty())
        pieces.emplace_back("q", std::string(q));
    if (query.mine)
        pieces.emplace_back("mine", "1");
    if (query.cursor && !query.cursor->empty())
        pieces.emplace_back("cursor", *query.cursor);
    std::string path = "/ideas";
    for (std::size_t index = 0; index < pieces.size(); ++index)
        path += (index == 0 ? "?" : "&") + std::string(pieces[index].first) + "=" + encode(pieces[index].second);
    return path;
}

std::optional<std::string> idea_path(std::string_view id, std::string_view suffix) {
    // Percent-encoding leaves dots alone, so these two would be read as the
    // path's own steps: "/ideas/.." is the board's root.
    if (id == "." || id == "..")
        return std::nullopt;
    // Encoding keeps the id to a single path step: "a/b" with "/vote" gives "/ideas/a%2Fb/vote".
    // The suffix is added as it is, since its slash must remain a separator.
    return "/ideas/" + encode(id) + std::string(suffix);
}

std::expected<IdeasPage, std::string> ideas_list(const IdeasQuery& query, const IdeasBoard& board) {
    return exchange<IdeasPage>(board, request("GET"), list_path(query), read_page);
}

std::expected<Idea, std::string> idea_get(std::string_view id, const IdeasBoard& board) {
    const std::string path = TRY(path_of(id, {}, board));
    return exchange<Idea>(board, request("GET"), path, read_idea);
}

std::expected<std::vector<IdeaSummary>, std::string> ideas_similar(Kind kind, std::string_view title,
                                                                   std::string_view description,
                                                                   const IdeasBoard& board) {
    json::Writer body(json::Style::pretty);
    body.begin_object().key("description").value(description).key("kind").value(name_of(kind));
    body.key("title").value(title).end_object();
    return exchange<std::vector<IdeaSummary>>(board, json_request("POST", body.take()), "/ideas/similar",
                                              read_summaries);
}

std::expected<Idea, std::string> idea_post(const NewIdea& idea, const IdeasBoard& board) {
    return exchange<Idea>(board, json_request("POST", write_new_idea(idea)), "/ideas", read_idea);
}

// One path serves both directions, PUT to vote and DELETE to take the vote back. Only the PUT is
// given a body, an empty one.
std::expected<Vote, std::string> idea_vote(std::string_view id, bool voted, const IdeasBoard& board) {
    const std::string path = TRY(path_of(id, "/vote", board));
    http::Request made = request(voted ? "PUT" : "DELETE");
    if (voted)
        made.body = std::string();
    return exchange<Vote>(board, std::move(made), path, read_vote);
}

std::expected<bool, std::string> idea_follow(std::string_view id, bool following, const IdeasBoard& board) {
    const std::string path = TRY(path_of(id, "/follow", board));
    http::Request made = request(following ? "PUT" : "DELETE");
    if (following)
        made.body = std::string();
    auto outcome = TRY(send(board, std::move(made), path, board.agent));
    // A body that could not be read counts as an empty answer here.
    if (outcome && !outcome->body)
        outcome->body = std::string();
    // An empty answer reads as JSON null, which is no object, so the result falls back to the
    // state asked for. If the answer holds a boolean "following", that wins: false is returned
    // even after asking to follow. A refusal or text that is not JSON still ends here with its
    // sentence.
    const json::Value answer = TRY(reply<json::Value>(std::move(outcome), path, any_value));
    if (answer.is_object()) {
        auto found = answer.find("following");
        if (found != answer.end() && found->is_boolean())
            return found->get<bool>();
    }
    return following;
}

std::expected<Idea, std::string> idea_reply(std::string_view id, std::string_view text, IdeaStatus status,
                                            const std::optional<std::string>& fixed_in, const IdeasBoard& board) {
    json::Writer body(json::Style::pretty);
    body.begin_object();
    // A version of blanks alone is left out of the body rather than sent as an empty text.
    if (fixed_in)
        if (const std::string_view version = text::trim(*fixed_in); !version.empty())
            body.key("fixedIn").value(version);
    body.key("status").value(name_of(status)).key("text").value(text::trim(text)).end_object();
    const std::string path = TRY(path_of(id, "/updates", board));
    return exchange<Idea>(board, json_request("POST", body.take()), path, read_idea);
}

std::expected<Attachment, std::string> idea_attach(const Upload& upload, const IdeasBoard& board) {
    // The file is checked before the request is built, so these sentences come even when the board
    // is not open. A null pointer means no file arrived, while an empty file passes.
    if (upload.bytes == nullptr)
        return std::unexpected(std::string(file_missing_sentence));
    const std::string_view name = header_value(upload.file_name);
    const std::string_view type = header_value(upload.file_type);
    // The limit itself is allowed: 10'000'000 bytes pass and 10'000'001 are refused.
    if (upload.bytes->size() > attachment_limit)
        return std::unexpected(std::string(file_too_large_sentence));
    http::Request made = request("POST");
    // Copies the bytes into the request, so the caller's buffer is left untouched.
    made.body = *upload.bytes;
    made.headers.emplace_back("Content-Type", type.empty() ? "application/octet-stream" : std::string(type));
    made.headers.emplace_back("X-File-Name", name.empty() ? "file" : std::string(name));
    return exchange<Attachment>(board, std::move(made), "/attachments", read_attachment, board.upload_agent);
}

std::expected<IdeasMe, std::string> ideas_me(const IdeasBoard& board) {
    return exchange<IdeasMe>(board, request("GET"), "/me", read_me);
}

std::expected<IdeasMe, std::string> ideas_set_name(std::string_view name, const IdeasBoard& board) {
    const std::string_view trimmed = text::trim(name);
    // Counted after trimming and in scalars, not bytes: " ab " has 2 and is refused, while "äöü"
    // has 3 and passes although it takes six bytes in UTF-8. A refused name sends nothing.
    const std::size_t length = text::count_scalars(trimmed);
    if (length < 3 || length > 24)
        return std::unexpected(std::string(name_sentence));
    json::Writer body(json::Style::pretty);
    body.begin_object().key("name").value(trimmed).end_object();
    return exchange<IdeasMe>(board, json_request("PUT", body.take()), "/v2/me", read_me);
}

}  // namespace ideas
