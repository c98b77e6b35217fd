/*
 * Prepares requests to the ideas board and turns what comes back into values or sentences for the
 * user. send completes a request with the address, time-out and signing headers and passes it to
 * the board's own send; the other functions deal with an answer that was refused, never came, or
 * has to be parsed. When an answer is not understood, the log gets the path without its id and the
 * parser's message without quoted values, and the user gets a fixed sentence.
 */
#include "ideas/board.hpp"

#include <nlohmann/json.hpp>

#include "ideas/system_name.hpp"
#include "logging/log.hpp"
#include "text/text.hpp"

namespace ideas {

namespace {

constexpr std::string_view log_target = "ideas";
constexpr std::string_view app_version = "0.7.4";

}  // namespace

IdeasBoard IdeasBoard::make(std::string_view origin, Credentials credentials) {
    IdeasBoard board;
    board.base = std::string(origin) + "/ideas";
    board.credentials = std::move(credentials);
    return board;
}

void sign(http::Request& request, const Credentials& credentials) {
    request.headers.emplace_back("Authorization", credentials.authorization);
    request.headers.emplace_back("X-Fingerprint", credentials.fingerprint);
    request.headers.emplace_back("X-App-Version", std::string(app_version));
    request.headers.emplace_back("X-OS", os_name());
    request.headers.emplace_back("Accept", "application/json");
}

std::string refusal(int status, std::string_view body) {
    std::string message;
    // A body that is not JSON, is no object or has no string "message" leaves the message empty,
    // and the status then picks the sentence. Repeated keys are tolerated here, unlike in
    // answer_value.
    if (auto value = json::parse(body, json::Duplicates::keep_last); value && value->is_object()) {
        auto found = value->find("message");
        if (found != value->end() && found->is_string())
            message = found->get<std::string>();
    }
    logging::info(log_target, "The ideas board refused a request (" + std::to_string(status) + ")");
    if (!message.empty())
        return message;
    switch (status) {
        case 404: return std::string(gone_sentence);
        case 429: return std::string(too_many_sentence);
        case 401: return std::string(sign_in_sentence);
        case 403: return std::string(refused_sentence);
        default:
            return std::string(status >= 500 && status <= 599 ? server_fault_sentence : unreachable_sentence);
    }
}

std::string endpoint(std::string_view path) {
    // The query goes first, then slashes split the path. The leading slash makes piece 0 empty, so
    // an id sits at index 2: "/ideas/42/comments?page=2" becomes "/ideas/:id/comments", while
    // "/ideas/similar" stays as it is.
    path = path.substr(0, path.find('?'));
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        pieces.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    std::string joined;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        if (index > 0)
            joined += '/';
        const bool id = index == 2 && pieces.size() >= 3 && pieces[1] == "ideas" && pieces[2] != "similar";
        joined += id ? std::string_view(":id") : pieces[index];
    }
    return joined;
}

// Puts an ellipsis in place of whatever stands between double quotes: key "anna" missing becomes
// key "…" missing. After a quote that never closes, the rest is dropped.
std::string without_values(std::string_view message) {
    std::string out;
    bool inside = false;
    for (char c : message) {
        if (c == '"') {
            if (!inside)
                out += "\"\u2026";
            else
                out += '"';
            inside = !inside;
        } else if (!inside) {
            out += c;
        }
    }
    return out;
}

std::expected<json::Value, json::Error> answer_value(std::string_view body) {
    // An answer without content reads as JSON null, so the caller gets a value rather than a parse
    // error.
    if (text::trim(body).empty())
        body = "null";
    // Only JSON white space may follow the value: the parser refuses
    // anything else, so the text goes to it untrimmed.
    return json::parse(body, json::Duplicates::refuse);
}

namespace detail {

std::string unreachable(const std::string& error) {
    logging::warn(log_target, "The ideas board could not be reached: " + error);
    return std::string(unreachable_sentence);
}

std::string not_understood(std::string_view path, const json::Error& error) {
    if (logging::enabled(logging::Level::error, log_target))
        logging::error(log_target, "The ideas board's " + endpoint(path) +
                                       " answered what the app does not read: " + without_values(error.text()));
    return std::string(not_understood_sentence);
}

}  // namespace detail

// Failure has two layers: the outer error means the board has no address and nothing was sent,
// while the inner result is what the board's own send returned.
std::expected<std::expected<http::Answer, std::string>, std::string> send(const IdeasBoard& board,
                                                                          http::Request request,
                                                                          std::string_view path,
                                                                          const Agent& agent) {
    if (!board.base)
        return std::unexpected(std::string(not_open_sentence));
    request.url = *board.base + std::string(path);
    request.timeout = agent.timeout;
    // The caller's headers are set aside so that the signing headers come first and the others
    // follow in their own order.
    std::vector<std::pair<std::string, std::string>> extra = std::move(request.headers);
    request.headers.clear();
    sign(request, board.credentials);
    for (auto& header : extra)
        request.headers.push_back(std::move(header));
    return board.send(request);
}

}  // namespace ideas
