/*
 * Converts the board's records between JSON and structs, with a reader and a writer for the
 * records an operation returns. A reader first makes sure it has an object, then takes the members
 * one after another; TRY leaves at the first fault, so a half-filled record is never returned.
 * Nested records go through their own readers, and arrays through list() with an element reader.
 * Writers append to a json::Writer the caller owns and use the same keys as the readers. The
 * members shared by an idea and its summary are handled once, by read_standing and write_standing.
 */
#include "ideas/records.hpp"

#include <nlohmann/json.hpp>

#include "ideas/reading.hpp"

namespace ideas {

using namespace reading;

namespace {

// A member the board may leave out, whose absence means `fallback` (a null
// is refused like any other wrong value).
template <typename Reader, typename T>
auto defaulted(const json::Value& object, std::string_view key, Reader reader, T fallback) -> decltype(reader(object)) {
    const json::Value* found = member(object, key);
    // Only absence gives the fallback; a member that is present goes to the reader, whose fault is
    // passed on.
    if (found == nullptr)
        return fallback;
    return reader(*found);
}

Read<Tally> read_tally(const json::Value& value) {
    // The name given here is the expected type that the error reports when the value is no object.
    TRY(object(value, "struct Tally"));
    Tally tally;
    tally.name = TRY(required(value, "name", json::as_string));
    tally.count = TRY(required(value, "count", json::as_u64));
    return tally;
}

Read<SeenOn> read_seen_on(const json::Value& value) {
    TRY(object(value, "struct SeenOn"));
    SeenOn seen;
    // One bad tally fails the whole list, and with it the record around it; entries are not
    // skipped.
    seen.os = TRY(required(value, "os", list(read_tally)));
    seen.versions = TRY(required(value, "versions", list(read_tally)));
    return seen;
}

// All three members are optional, so an empty object reads as a System with nothing set, which
// differs from an idea that has no "reportedWith" at all.
Read<System> read_system(const json::Value& value) {
    TRY(object(value, "struct System"));
    System system;
    system.version = TRY(optional(value, "version", json::as_string));
    system.os = TRY(optional(value, "os", json::as_string));
    system.scale = TRY(optional(value, "scale", json::as_u32));
    return system;
}

Read<StatusCounts> read_counts(const json::Value& value) {
    TRY(object(value, "struct StatusCounts"));
    StatusCounts counts;
    // The total is taken as the board sent it and is not compared with the sum of the statuses.
    counts.all = TRY(defaulted(value, "all", json::as_u64, std::uint64_t{0}));
    // The same index picks the key and the slot, so per_status must keep the order of status_names
    // and have a slot for each name. A status the board leaves out counts as 0: {"all": 3} gives a
    // total of 3 and zeros for the rest.
    for (std::size_t index = 0; index < status_names.size(); ++index)
        counts.per_status[index] = TRY(defaulted(value, status_names[index], json::as_u64, std::uint64_t{0}));
    return counts;
}

void write_tallies(json::Writer& out, const std::vector<Tally>& tallies) {
    out.begin_array();
    for (const Tally& tally : tallies)
        out.begin_object().key("name").value(tally.name).key("count").value(tally.count).end_object();
    out.end_array();
}

// Writes the brackets and leaves each element to `write`, which must put out exactly one JSON
// value per call. An empty vector still gives an array, which list() reads back as empty.
template <typename T, typename Write>
void write_list(json::Writer& out, const std::vector<T>& values, Write write) {
    out.begin_array();
    for (const T& value : values)
        write(out, value);
    out.end_array();
}

// The members an idea and its summary share from "author" to "fixedIn", in
// their declared order.
template <typename Record>
std::expected<void, Fault> read_standing(const json::Value& value, Record& record) {
    // Works for either record because both name these fields alike; renaming one in Idea alone
    // would stop this template from compiling. On a fault the record keeps what was read so far,
    // and the caller drops it.
    record.author = TRY(required(value, "author", read_person));
    record.created_ms = TRY(required(value, "createdMs", json::as_u64));
    record.votes = TRY(required(value, "votes", json::as_u64));
    record.voted = TRY(required(value, "voted", json::as_bool));
    record.following = TRY(required(value, "following", json::as_bool));
    record.status = TRY(required(value, "status", read_status));
    record.fixed_in = TRY(optional(value, "fixedIn", json::as_string));
    return {};
}

// Adds members to an object the caller has already begun and does not end it, so it must be called
// between two complete members.
template <typename Record>
void write_standing(json::Writer& out, const Record& record) {
    out.key("author");
    write_person(out, record.author);
    out.key("createdMs").value(record.created_ms).key("votes").value(record.votes);
    out.key("voted").value(record.voted).key("following").value(record.following);
    out.key("status").value(name_of(record.status)).key("fixedIn").value(record.fixed_in);
}

}  // namespace

Read<Person> read_person(const json::Value& value) {
    TRY(object(value, "struct Person"));
    Person person;
    person.name = TRY(required(value, "name", json::as_string));
    person.team = TRY(required(value, "team", json::as_bool));
    return person;
}

Read<Attachment> read_attachment(const json::Value& value) {
    TRY(object(value, "struct Attachment"));
    Attachment attachment;
    attachment.id = TRY(required(value, "id", json::as_string));
    attachment.name = TRY(required(value, "name", json::as_string));
    attachment.bytes = TRY(required(value, "bytes", json::as_u64));
    attachment.content_type = TRY(required(value, "contentType", json::as_string));
    attachment.url = TRY(required(value, "url", json::as_string));
    return attachment;
}

// The text in "kind" decides which other members are required: "reply" needs "text" and "emailed",
// "status" needs "to". The kind is settled first, so an entry with an unknown kind is refused for
// that even when other members are missing too.
Read<Update> read_update(const json::Value& value) {
    if (!value.is_object())
        return std::unexpected(json::invalid_type(value, "internally tagged enum Update"));
    // The order matters: the tests below take index 0 as a reply and index 1 as a status change.
    // The same array is handed to unknown_variant, so a new kind needs both an entry here and a
    // branch.
    static constexpr std::array<std::string_view, 2> tags = {"reply", "status"};
    const json::Value* tag = member(value, "kind");
    if (tag == nullptr)
        return std::unexpected(Fault{"missing field `kind`"});
    // A null or a number as the kind is a wrong type, unlike a text that names no known kind,
    // which reaches the last line.
    if (!tag->is_string())
        return std::unexpected(json::invalid_type(*tag, "variant identifier"));
    const auto& name = tag->get_ref<const std::string&>();
    if (name == tags[0]) {
        Update::Reply reply;
        reply.author = TRY(required(value, "author", read_person));
        reply.at_ms = TRY(required(value, "atMs", json::as_u64));
        reply.text = TRY(required(value, "text", json::as_string));
        reply.emailed = TRY(required(value, "emailed", json::as_u64));
        return Update{reply};
    }
    if (name == tags[1]) {
        Update::Status status;
        status.author = TRY(required(value, "author", read_person));
        status.at_ms = TRY(required(value, "atMs", json::as_u64));
        // The status inside an entry has a reader of its own, read_entry_status, not the
        // read_status used for the idea itself.
        status.to = TRY(required(value, "to", read_entry_status));
        status.fixed_in = TRY(optional(value, "fixedIn", json::as_string));
        return Update{status};
    }
    return std::unexpected(json::unknown_variant(*tag, tags));
}

// The order of the steps decides which fault is reported: when both "id" and "title" are missing,
// the error names only `id`.
Read<Idea> read_idea(const json::Value& value) {
    TRY(object(value, "struct Idea"));
    Idea idea;
    idea.id = TRY(required(value, "id", json::as_string));
    // An answer without "kind" is taken as Kind::idea, while a kind that read_kind refuses fails
    // the whole record.
    idea.kind = TRY(defaulted(value, "kind", read_kind, Kind::idea));
    idea.title = TRY(required(value, "title", json::as_string));
    idea.description = TRY(required(value, "description", json::as_string));
    TRY(read_standing(value, idea));
    idea.attachments = TRY(required(value, "attachments", list(read_attachment)));
    idea.updates = TRY(required(value, "updates", list(read_update)));
    idea.voters = TRY(required(value, "voters", list(read_person)));
    idea.followers = TRY(required(value, "followers", json::as_u64));
    // Absent or null gives none, but an object that is present must read without a fault, or the
    // idea is refused.
    idea.reported_with = TRY(optional(value, "reportedWith", read_system));
    idea.seen_on = TRY(optional(value, "seenOn", read_seen_on));
    return idea;
}

Read<IdeaSummary> read_summary(const json::Value& value) {
    TRY(object(value, "struct IdeaSummary"));
    IdeaSummary summary;
    summary.id = TRY(required(value, "id", json::as_string));
    summary.kind = TRY(defaulted(value, "kind", read_kind, Kind::idea));
    summary.title = TRY(required(value, "title", json::as_string));
    summary.excerpt = TRY(required(value, "excerpt", json::as_string));
    TRY(read_standing(value, summary));
    // A count here, where read_idea expects an array of attachments under the same key.
    summary.attachments = TRY(required(value, "attachments", json::as_u64));
    summary.thumbnail_url = TRY(optional(value, "thumbnailUrl", json::as_string));
    summary.team_replies = TRY(required(value, "teamReplies", json::as_u64));
    summary.last_team_reply_ms = TRY(optional(value, "lastTeamReplyMs", json::as_u64));
    return summary;
}

// Takes a bare array, the answer to a search for similar ideas; read_page expects the same
// elements wrapped in an object.
Read<std::vector<IdeaSummary>> read_summaries(const json::Value& value) {
    return list(read_summary)(value);
}

Read<IdeasPage> read_page(const json::Value& value) {
    TRY(object(value, "struct IdeasPage"));
    IdeasPage page;
    // A single faulty summary refuses the entire page.
    page.ideas = TRY(required(value, "ideas", list(read_summary)));
    page.counts = TRY(required(value, "counts", read_counts));
    // No cursor, whether absent or null, is a valid page and not a fault.
    page.next_cursor = TRY(optional(value, "nextCursor", json::as_string));
    return page;
}

Read<Vote> read_vote(const json::Value& value) {
    TRY(object(value, "struct Vote"));
    Vote vote;
    vote.votes = TRY(required(value, "votes", json::as_u64));
    vote.voted = TRY(required(value, "voted", json::as_bool));
    vote.following = TRY(required(value, "following", json::as_bool));
    return vote;
}

Read<IdeasMe> read_me(const json::Value& value) {
    TRY(object(value, "struct IdeasMe"));
    IdeasMe me;
    // The name may be missing or null, and is then none; the email and the team flag may not.
    me.name = TRY(optional(value, "name", json::as_string));
    me.email = TRY(required(value, "email", json::as_string));
    me.team = TRY(required(value, "team", json::as_bool));
    return me;
}

// Writes one complete object, so it fits both after a key and as an element of write_list.
void write_person(json::Writer& out, const Person& person) {
    out.begin_object().key("name").value(person.name).key("team").value(person.team).end_object();
}

void write_attachment(json::Writer& out, const Attachment& attachment) {
    out.begin_object();
    out.key("id").value(attachment.id).key("name").value(attachment.name).key("bytes").value(attachment.bytes);
    out.key("contentType").value(attachment.content_type).key("url").value(attachment.url);
    out.end_object();
}

void write_update(json::Writer& out, const Update& update) {
    out.begin_object();
    // The alternative held in `change` picks the "kind" written, and the words must stay those in
    // read_update's tags, or a written entry could not be read back.
    if (const auto* reply = std::get_if<Update::Reply>(&update.change)) {
        out.key("kind").value("reply").key("author");
        write_person(out, reply->author);
        out.key("atMs").value(reply->at_ms).key("text").value(reply->text).key("emailed").value(reply->emailed);
    } else {
        // std::get throws if the variant holds anything but a status change, so a third
        // alternative would need its own branch before this one.
        const auto& status = std::get<Update::Status>(update.change);
        out.key("kind").value("status").key("author");
        write_person(out, status.author);
        out.key("atMs").value(status.at_ms).key("to").value(name_of(status.to));
        out.key("fixedIn").value(status.fixed_in);
    }
    out.end_object();
}

// Writes the members in the order read_idea takes them. Each key() must be followed by exactly one
// value, which is why the nested writers come directly after their keys.
void write_idea(json::Writer& out, const Idea& idea) {
    out.begin_object();
    out.key("id").value(idea.id).key("kind").value(name_of(idea.kind));
    out.key("title").value(idea.title).key("description").value(idea.description);
    write_standing(out, idea);
    out.key("attachments");
    write_list(out, idea.attachments, write_attachment);
    out.key("updates");
    write_list(out, idea.updates, write_update);
    out.key("voters");
    write_list(out, idea.voters, write_person);
    out.key("followers").value(idea.followers).key("reportedWith");
    if (idea.reported_with) {
        const System& system = *idea.reported_with;
        out.begin_object().key("version").value(system.version).key("os").value(system.os);
        out.key("scale").value(system.scale).end_object();
    } else {
        // A missing system is written as an explicit null, so the key is present in every idea;
        // optional() reads that null back as none.
        out.value(nullptr);
    }
    out.key("seenOn");
    // Both tallies are written even when empty, because read_seen_on requires both arrays once the
    // object is there.
    if (idea.seen_on) {
        out.begin_object().key("os");
        write_tallies(out, idea.seen_on->os);
        out.key("versions");
        write_tallies(out, idea.seen_on->versions);
        out.end_object();
    } else {
        out.value(nullptr);
    }
    out.end_object();
}

void write_summary(json::Writer& out, const IdeaSummary& summary) {
    out.begin_object();
    out.key("id").value(summary.id).key("kind").value(name_of(summary.kind));
    out.key("title").value(summary.title).key("excerpt").value(summary.excerpt);
    // Leaves the object open, so the summary's own remaining members can follow.
    write_standing(out, summary);
    out.key("attachments").value(summary.attachments).key("thumbnailUrl").value(summary.thumbnail_url);
    out.key("teamReplies").value(summary.team_replies).key("lastTeamReplyMs").value(summary.last_team_reply_ms);
    out.end_object();
}

void write_summaries(json::Writer& out, const std::vector<IdeaSummary>& summaries) {
    write_list(out, summaries, write_summary);
}

void write_page(json::Writer& out, const IdeasPage& page) {
    out.begin_object().key("ideas");
    write_summaries(out, page.ideas);
    out.key("counts").begin_object().key("all").value(page.counts.all);
    // Writes every status, zeros included, although read_counts would accept their absence. Keys
    // and slots are paired by index as in the reading.
    for (std::size_t index = 0; index < status_names.size(); ++index)
        out.key(status_names[index]).value(page.counts.per_status[index]);
    out.end_object();
    out.key("nextCursor").value(page.next_cursor);
    out.end_object();
}

// Carries the same three members read_vote requires, so its output can be read back.
void write_vote(json::Writer& out, const Vote& vote) {
    out.begin_object().key("votes").value(vote.votes).key("voted").value(vote.voted);
    out.key("following").value(vote.following).end_object();
}

void write_me(json::Writer& out, const IdeasMe& me) {
    out.begin_object().key("name").value(me.name).key("email").value(me.email).key("team").value(me.team);
    out.end_object();
}

}  // namespace ideas
