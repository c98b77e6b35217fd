// The records of the ideas board's answers: a whole idea with its parts, the
// summaries and pages of the lists, a vote's outcome and the user as the
// board knows them. Each is read strictly from the board's JSON (see
// reading.hpp) and written to the pages as compact JSON with every key, in
// declared order, null for an absent optional value. Plain values; any
// thread.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ideas/vocabulary.hpp"
#include "json/json.hpp"

namespace ideas {

struct Person {
    std::string name;
    bool team = false;
};

struct Attachment {
    std::string id;
    std::string name;
    std::uint64_t bytes = 0;
    std::string content_type;
    std::string url;
};

// The system a bug report was made with.
struct System {
    std::optional<std::string> version;
    std::optional<std::string> os;
    std::optional<std::uint32_t> scale;
};

struct Tally {
    std::string name;
    std::uint64_t count = 0;
};

struct SeenOn {
    std::vector<Tally> os;
    std::vector<Tally> versions;
};

// One entry of an idea's history: a reply, or a change of status.
struct Update {
    struct Reply {
        Person author;
        std::uint64_t at_ms = 0;
        std::string text;
        std::uint64_t emailed = 0;
    };
    struct Status {
        Person author;
        std::uint64_t at_ms = 0;
        IdeaStatus to = IdeaStatus::review;
        std::optional<std::string> fixed_in;
    };
    std::variant<Reply, Status> change;
};

struct Idea {
    std::string id;
    Kind kind = Kind::idea;
    std::string title;
    std::string description;
    Person author;
    std::uint64_t created_ms = 0;
    std::uint64_t votes = 0;
    bool voted = false;
    bool following = false;
    IdeaStatus status = IdeaStatus::review;
    std::optional<std::string> fixed_in;
    std::vector<Attachment> attachments;
    std::vector<Update> updates;
    std::vector<Person> voters;
    std::uint64_t followers = 0;
    std::optional<System> reported_with;
    std::optional<SeenOn> seen_on;
};

struct IdeaSummary {
    std::string id;
    Kind kind = Kind::idea;
    std::string title;
    std::string excerpt;
    Person author;
    std::uint64_t created_ms = 0;
    std::uint64_t votes = 0;
    bool voted = false;
    bool following = false;
    IdeaStatus status = IdeaStatus::review;
    std::optional<std::string> fixed_in;
    std::uint64_t attachments = 0;
    std::optional<std::string> thumbnail_url;
    std::uint64_t team_replies = 0;
    std::optional<std::uint64_t> last_team_reply_ms;
};

// The number of ideas over every status, then one per status in the
// vocabulary's order.
struct StatusCounts {
    std::uint64_t all = 0;
    std::array<std::uint64_t, status_names.size()> per_status{};
};

struct IdeasPage {
    std::vector<IdeaSummary> ideas;
    StatusCounts counts;
    std::optional<std::string> next_cursor;
};

struct Vote {
    std::uint64_t votes = 0;
    bool voted = false;
    bool following = false;
};

struct IdeasMe {
    std::optional<std::string> name;
    std::string email;
    bool team = false;
};

// Readers of the board's JSON values; the error is the JSON reader's
// message ("missing field `title`", "invalid type: null, expected struct
// IdeasPage").
std::expected<Person, json::Error> read_person(const json::Value& value);
std::expected<Attachment, json::Error> read_attachment(const json::Value& value);
std::expected<Update, json::Error> read_update(const json::Value& value);
std::expected<Idea, json::Error> read_idea(const json::Value& value);
std::expected<IdeaSummary, json::Error> read_summary(const json::Value& value);
std::expected<std::vector<IdeaSummary>, json::Error> read_summaries(const json::Value& value);
std::expected<IdeasPage, json::Error> read_page(const json::Value& value);
std::expected<Vote, json::Error> read_vote(const json::Value& value);
std::expected<IdeasMe, json::Error> read_me(const json::Value& value);

// Writers of the compact JSON the pages get.
void write_person(json::Writer& out, const Person& person);
void write_attachment(json::Writer& out, const Attachment& attachment);
void write_update(json::Writer& out, const Update& update);
void write_idea(json::Writer& out, const Idea& idea);
void write_summary(json::Writer& out, const IdeaSummary& summary);
void write_summaries(json::Writer& out, const std::vector<IdeaSummary>& summaries);
void write_page(json::Writer& out, const IdeasPage& page);
void write_vote(json::Writer& out, const Vote& vote);
void write_me(json::Writer& out, const IdeasMe& me);

}  // namespace ideas
