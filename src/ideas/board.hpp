// The connection to the ideas board on the maker's API server: the shared
// client with the board's base address and its two agents, the headers every
// request carries, and the one answer path that turns each request's outcome
// into the record the operation expects or one English sentence for the
// user, with its log line. The board is made once at start-up and only read
// afterwards, from any thread, without a lock.
#pragma once

#include <chrono>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "http/client.hpp"
#include "json/json.hpp"
#include "support/try.hpp"

namespace ideas {

inline constexpr std::string_view unreachable_sentence =
    "The ideas board could not be reached. Check your connection and try again.";
inline constexpr std::string_view not_understood_sentence =
    "The ideas board answered something this version of the app does not understand. Update the app and try again.";
inline constexpr std::string_view not_open_sentence = "The ideas board is not open in this version of the app.";
inline constexpr std::string_view gone_sentence = "That is no longer on the board.";
inline constexpr std::string_view too_many_sentence = "Too much at once: wait a minute and try again.";
// A refusal of the installation's credential, of the request itself, and a
// fault of the server: each sends the user after its own cause, where the
// first sentence would send them to check their connection.
inline constexpr std::string_view sign_in_sentence =
    "The ideas board did not accept this app's sign-in. Update the app and try again.";
inline constexpr std::string_view refused_sentence = "The ideas board refused this request.";
inline constexpr std::string_view server_fault_sentence =
    "The ideas board has a problem of its own. Try again in a while.";

// Who the board knows this installation as (see credentials.hpp).
struct Credentials {
    std::string authorization;
    std::string fingerprint;
};

// An HTTP agent: the total time-out of each request on it.
struct Agent {
    std::chrono::milliseconds timeout;
};

using Send = std::function<std::expected<http::Answer, std::string>(const http::Request&)>;

struct IdeasBoard {
    // The server's address followed by "/ideas"; absent: the board is not open.
    std::optional<std::string> base;
    Agent agent{std::chrono::seconds(15)};
    Agent upload_agent{std::chrono::seconds(90)};
    Credentials credentials;
    // What sends a request (the HTTP client; tests may count).
    Send send = http::send;

    // The board at `origin` (scheme and host) followed by "/ideas".
    static IdeasBoard make(std::string_view origin, Credentials credentials);
};

// Adds the five headers of every board request, in order: "Authorization",
// "X-Fingerprint", "X-App-Version", "X-OS", "Accept".
void sign(http::Request& request, const Credentials& credentials);

// The sentence of a refused request, from the answer's "message" when it is
// a non-empty string, else by status; logs the status.
std::string refusal(int status, std::string_view body);

// The path as the log names it: no query, the id after "/ideas/" as ":id".
std::string endpoint(std::string_view path);

// The message with every double-quoted value replaced by "…".
std::string without_values(std::string_view message);

// A JSON value read from the board: the reader of the record the operation expects.
template <typename T>
using Reader = std::expected<T, json::Error> (*)(const json::Value&);

// The answer's text as one JSON value: "null" for an empty or blank body,
// only JSON white space after it.
std::expected<json::Value, json::Error> answer_value(std::string_view body);

// The one answer path: the record read from a 2xx answer, or the sentence
// for a failed request, a refusal or an answer that does not read (logged).
template <typename T>
std::expected<T, std::string> reply(std::expected<http::Answer, std::string> outcome, std::string_view path,
                                    Reader<T> reader);

namespace detail {
std::string unreachable(const std::string& error);
std::string not_understood(std::string_view path, const json::Error& error);
}  // namespace detail

template <typename T>
std::expected<T, std::string> reply(std::expected<http::Answer, std::string> outcome, std::string_view path,
                                    Reader<T> reader) {
    if (!outcome)
        return std::unexpected(detail::unreachable(outcome.error()));
    const std::string body = outcome->body.value_or(std::string());
    if (outcome->status < 200 || outcome->status > 299)
        return std::unexpected(refusal(outcome->status, body));
    auto value = answer_value(body);
    if (!value)
        return std::unexpected(detail::not_understood(path, value.error()));
    auto read = reader(*value);
    if (!read)
        return std::unexpected(detail::not_understood(path, read.error()));
    return std::move(*read);
}

// Sends one request to the board: the address is the base followed by
// `path`; signed; on the given agent. The sentence when the board is not open.
std::expected<std::expected<http::Answer, std::string>, std::string> send(const IdeasBoard& board,
                                                                          http::Request request,
                                                                          std::string_view path,
                                                                          const Agent& agent);

}  // namespace ideas
