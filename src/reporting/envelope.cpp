/*
 * Joins three JSON texts, each ended by a newline, and serialises the event before its item
 * header, because that header states the event's length.
 */
#include "reporting/envelope.hpp"

namespace reporting {

std::string envelope_of(const nlohmann::json& event, const Dsn& dsn, std::string_view sent_at) {
    nlohmann::json header = {{"dsn", dsn.text()},
                             {"sent_at", sent_at},
                             {"sdk", {{"name", client_name}, {"version", client_version}}}};
    if (auto id = event.find("event_id"); id != event.end())
        header["event_id"] = *id;
    // Invalid UTF-8 from a message is written as U+FFFD rather than failing.
    const std::string payload = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The length counts bytes after invalid UTF-8 was replaced, and leaves out the newline that
    // follows the payload.
    const nlohmann::json item = {{"type", "event"}, {"length", payload.size()}};
    std::string envelope = header.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    envelope += '\n';
    envelope += item.dump();
    envelope += '\n';
    envelope += payload;
    envelope += '\n';
    return envelope;
}

}  // namespace reporting
