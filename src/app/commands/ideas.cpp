/*
 * Connects the pages to the ideas board: listing, posting, voting, following, replying and
 * attaching files. The codecs leave reading and writing of the records to the ideas module and
 * only add the type names the front end uses. Most commands are thin: they take the board from the
 * Context, pass their arguments to the function of the same name in the module and return its
 * answer or its sentence unchanged. The file picker and the e-mail command do work of their own,
 * and get_flags reads the flag store instead of the board.
 */
#include "app/commands/all.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/declare.hpp"
#include "app/maker_api.hpp"
#include "app/opener.hpp"
#include "app/record_codec.hpp"
#include "flags/flag_store.hpp"
#include "ideas/attach_file.hpp"
#include "ideas/operations.hpp"
#include "ideas/system_name.hpp"
#include "runtime/shell.hpp"
#include "support/failed.hpp"
#include "support/try.hpp"

namespace app {

// The names under which the front end's types of the board's records stand.
namespace ideas_forms {

// Has no data and is never filled: it serves as a template argument that brings the name to the
// codec. The structs after it work the same way.
struct IdeaForm {
    static constexpr std::string_view name = "Idea";
};
struct IdeaSummaryForm {
    static constexpr std::string_view name = "IdeaSummary";
};
struct IdeasPageForm {
    static constexpr std::string_view name = "IdeasPage";
};
struct VoteForm {
    static constexpr std::string_view name = "IdeaVote";
};
struct AttachmentForm {
    static constexpr std::string_view name = "IdeaAttachment";
};
struct IdeasMeForm {
    static constexpr std::string_view name = "IdeasMe";
};
struct IdeasQueryForm {
    static constexpr std::string_view name = "IdeasQuery";
};
struct NewIdeaForm {
    static constexpr std::string_view name = "NewIdea";
};

// A record the pages send, read by the ideas module's own reader.
template <typename T, auto Read, typename Form>
struct SentFormCodec {
    // `Read` is a function fixed at compile time, so each record gets its own codec type and a
    // reader of the wrong signature fails to compile.
    static std::expected<T, json::Error> read(const json::Value& value) { return Read(value); }
    static std::string type(TypeScript& ts) { return module_form_type<Form>(ts); }
};

}  // namespace ideas_forms

using namespace ideas_forms;

// The words the front end may send are taken from the module's kind_names, so the generated union
// follows that table without a second list to keep in step.
template <>
struct Codec<ideas::Kind> {
    static std::expected<ideas::Kind, json::Error> read(const json::Value& value) { return ideas::read_kind(value); }
    static std::string type(TypeScript& ts) {
        return ts.named("IdeaKind", [](TypeScript&) { return codec_detail::word_union(ideas::kind_names); });
    }
};

// Built like the codec of Kind, with status_names as the source of the words.
template <>
struct Codec<ideas::IdeaStatus> {
    static std::expected<ideas::IdeaStatus, json::Error> read(const json::Value& value) {
        return ideas::read_status(value);
    }
    static std::string type(TypeScript& ts) {
        return ts.named("IdeaStatus", [](TypeScript&) { return codec_detail::word_union(ideas::status_names); });
    }
};

// This record and NewIdea come from the pages, so they have a reader; the ones after them are
// written by the module and go the other way.
template <>
struct Codec<ideas::IdeasQuery> : SentFormCodec<ideas::IdeasQuery, ideas::read_query, IdeasQueryForm> {};
template <>
struct Codec<ideas::NewIdea> : SentFormCodec<ideas::NewIdea, ideas::read_new_idea, NewIdeaForm> {};
template <>
struct Codec<ideas::Idea> : ModuleWrittenCodec<ideas::Idea, ideas::write_idea, IdeaForm> {};
template <>
struct Codec<ideas::IdeaSummary> : ModuleWrittenCodec<ideas::IdeaSummary, ideas::write_summary, IdeaSummaryForm> {};
template <>
struct Codec<ideas::IdeasPage> : ModuleWrittenCodec<ideas::IdeasPage, ideas::write_page, IdeasPageForm> {};
template <>
struct Codec<ideas::Vote> : ModuleWrittenCodec<ideas::Vote, ideas::write_vote, VoteForm> {};
template <>
struct Codec<ideas::Attachment> : ModuleWrittenCodec<ideas::Attachment, ideas::write_attachment, AttachmentForm> {};
template <>
struct Codec<ideas::IdeasMe> : ModuleWrittenCodec<ideas::IdeasMe, ideas::write_me, IdeasMeForm> {};

namespace {

// One file the user picked to attach: the board's record of it, or the
// sentence that says why it is not attached.
struct PickedAttachment {
    // The file name without its folder, set for each pick, so the page can say which file an error
    // belongs to.
    std::string name;
    // Exactly one of this and `error` is set for each pick.
    std::optional<ideas::Attachment> attachment;
    std::optional<std::string> error;
};

constexpr auto json_record(std::type_identity<PickedAttachment>, RecordTag) {
    return record("PickedAttachment", field("name", &PickedAttachment::name),
                  field("attachment", &PickedAttachment::attachment), field("error", &PickedAttachment::error));
}

// The board's own sentences are the commands' errors, without a prefix and
// without a log line of the command's own.
std::expected<std::shared_ptr<ideas::IdeasBoard>, std::string> board_of(const Context& context) {
    return context.state<ideas::IdeasBoard>("board");
}

// The structs from here to AttachPickArgs each hold the arguments of one command or of several
// alike; add_ideas_commands maps their members to the names the pages send.
struct ListArgs {
    ideas::IdeasQuery query;
};
struct IdArgs {
    std::string id;
};
struct SimilarArgs {
    ideas::Kind kind{};
    std::string title;
    std::string description;
};
struct PostArgs {
    ideas::NewIdea idea;
};
struct VoteArgs {
    std::string id;
    bool voted = false;
};
struct FollowArgs {
    std::string id;
    bool following = false;
};
struct ReplyArgs {
    std::string id;
    std::string text;
    ideas::IdeaStatus status{};
    // Left empty when the reply names no version, and passed on like that.
    std::optional<std::string> fixed_in;
};
struct NameArgs {
    std::string name;
};
struct AttachPickArgs {
    // How many more files the page can still take; pick_idea_attachments caps it.
    std::uint32_t room = 0;
};

std::expected<ideas::IdeasPage, std::string> ideas_list(const ListArgs& args, const Context& context) {
    // TRY returns the error before the module is called, so ideas_list is given an existing board.
    // The other thin commands below do the same.
    return ideas::ideas_list(args.query, *TRY(board_of(context)));
}

std::expected<ideas::Idea, std::string> idea_get(const IdArgs& args, const Context& context) {
    return ideas::idea_get(args.id, *TRY(board_of(context)));
}

std::expected<std::vector<ideas::IdeaSummary>, std::string> ideas_similar(const SimilarArgs& args,
                                                                          const Context& context) {
    return ideas::ideas_similar(args.kind, args.title, args.description, *TRY(board_of(context)));
}

std::expected<ideas::Idea, std::string> idea_post(const PostArgs& args, const Context& context) {
    return ideas::idea_post(args.idea, *TRY(board_of(context)));
}

std::expected<ideas::Vote, std::string> idea_vote(const VoteArgs& args, const Context& context) {
    return ideas::idea_vote(args.id, args.voted, *TRY(board_of(context)));
}

std::expected<bool, std::string> idea_follow(const FollowArgs& args, const Context& context) {
    return ideas::idea_follow(args.id, args.following, *TRY(board_of(context)));
}

std::expected<ideas::Idea, std::string> idea_reply(const ReplyArgs& args, const Context& context) {
    return ideas::idea_reply(args.id, args.text, args.status, args.fixed_in, *TRY(board_of(context)));
}

std::expected<ideas::Attachment, std::string> idea_attach(const Context& context) {
    // The file arrives as the request's raw body and not as JSON, which is why this command takes
    // no argument struct.
    const RawBody* body = context.raw_body();
    ideas::Upload upload;
    // Without a body the upload keeps its initial state and still goes to the module, which gives
    // the answer in that case too.
    if (body != nullptr) {
        // Points into the Context's body without copying the bytes, so the upload must not outlive
        // this call.
        upload.bytes = &body->bytes;
        // The header names have to match those listed in declare_raw_body below.
        upload.file_name = body->header("x-file-name");
        upload.file_type = body->header("x-file-type");
    }
    return ideas::idea_attach(upload, *TRY(board_of(context)));
}

// The files picked in the system's file dialog, each uploaded on its own in
// the order picked; once `room` of them are attached the rest are refused
// unread. Nothing picked (the dialog cancelled) is an empty list.
std::expected<std::vector<PickedAttachment>, std::string> pick_idea_attachments(const AttachPickArgs& args,
                                                                               const Context& context) {
    // Fetched before the dialog opens, so a missing board is reported without having the user pick
    // files for nothing.
    auto board = TRY(board_of(context));
    runtime::FileDialog dialog;
    dialog.kind = runtime::FileDialogKind::open_files;
    dialog.title = "Attach files";
    dialog.parent = std::string(context.window());
    // The page's number is not relied on alone: whatever it asks for, no more than
    // most_attachments files are attached in one call.
    const std::size_t room = std::min<std::size_t>(args.room, ideas::most_attachments);
    std::vector<PickedAttachment> picked;
    std::size_t attached_count = 0;
    // With room for 2 and four files picked, of which the second fails, the first and third are
    // attached and the fourth is refused. The failed one takes up no room, because only successes
    // are counted.
    for (const std::filesystem::path& path : runtime::wait_for_file_dialog(std::move(dialog))) {
        PickedAttachment each{.name = path.filename().string()};
        if (attached_count >= room) {
            // Tested before attach_file is called, so a file beyond the limit is neither opened
            // nor sent.
            each.error = std::string(ideas::too_many_files_sentence);
        } else if (auto attached = ideas::attach_file(path, *board)) {
            each.attachment = std::move(*attached);
            ++attached_count;
        } else {
            // One failed file does not end the loop or fail the command: its sentence goes into
            // its own entry and the next file is tried.
            each.error = std::move(attached.error());
        }
        // Every pick gets an entry, so the list is as long as the selection and in the same order.
        picked.push_back(std::move(each));
    }
    return picked;
}

std::expected<ideas::IdeasMe, std::string> ideas_me(const Context& context) {
    return ideas::ideas_me(*TRY(board_of(context)));
}

std::expected<ideas::IdeasMe, std::string> ideas_set_name(const NameArgs& args, const Context& context) {
    return ideas::ideas_set_name(args.name, *TRY(board_of(context)));
}

std::expected<bool, std::string> ideas_available(const Context& context) {
    // Asks only whether the board has a base set; nothing is sent to find out whether it answers.
    return TRY(board_of(context))->base.has_value();
}

// Needs nothing from the Context and has no failing path; the expected is there to give it the
// same form as the other commands.
std::expected<std::string, std::string> ideas_os(const Context&) {
    return ideas::os_name();
}

std::expected<void, std::string> email_an_idea(const Context& context) {
    constexpr std::string_view what = "Could not open an e-mail";
    auto opener = TRY(context.state<Opener>("opener"));
    // The subject is part of a URL, so its spaces are written as %20. A new subject must be
    // encoded in the same way.
    const std::string link = "mailto:" + support_mailbox() + "?subject=Tarsk%20HUD%20idea";
    // The link goes through the same opener as folders do. Unlike the board's sentences, a failure
    // here gets a prefix and goes through support::failed.
    if (auto opened = opener->open(link); !opened)
        return std::unexpected(support::failed(what, opened.error(), "ideas"));
    return {};
}

std::expected<json::Value, std::string> get_flags(const Context& context) {
    // The type chooses the state: "store" stands beside FlagStore here and beside SettingsStore in
    // other commands.
    return TRY(context.state<flags::FlagStore>("store"))->get_flags();
}

}  // namespace

// The commands that work with the board's records or files are async; the five sync ones at the
// end read what is at hand or pass on a link, apart from the two name and profile calls among
// them, which are async as well.
void add_ideas_commands(CommandTable& table) {
    constexpr Windows main = WindowKind::main;
    declare(table, {"ideas_list", Mode::async, main}, arguments(field("query", &ListArgs::query)), ideas_list);
    declare(table, {"idea_get", Mode::async, main}, arguments(field("id", &IdArgs::id)), idea_get);
    declare(table, {"ideas_similar", Mode::async, main},
            arguments(field("kind", &SimilarArgs::kind), field("title", &SimilarArgs::title),
                      field("description", &SimilarArgs::description)),
            ideas_similar);
    declare(table, {"idea_post", Mode::async, main}, arguments(field("idea", &PostArgs::idea)), idea_post);
    declare(table, {"idea_vote", Mode::async, main},
            arguments(field("id", &VoteArgs::id), field("voted", &VoteArgs::voted)), idea_vote);
    declare(table, {"idea_follow", Mode::async, main},
            arguments(field("id", &FollowArgs::id), field("following", &FollowArgs::following)), idea_follow);
    // `fixedIn` is the one argument here whose JSON name differs from its member, fixed_in.
    declare(table, {"idea_reply", Mode::async, main},
            arguments(field("id", &ReplyArgs::id), field("text", &ReplyArgs::text),
                      field("status", &ReplyArgs::status), field("fixedIn", &ReplyArgs::fixed_in)),
            idea_reply);
    // Declared apart from the rest because its input is raw bytes; the file's name and type come
    // in the two headers listed here.
    declare_raw_body(table, {"idea_attach", Mode::async, main}, {"x-file-name", "x-file-type"}, idea_attach);
    declare(table, {"pick_idea_attachments", Mode::async, main}, arguments(field("room", &AttachPickArgs::room)),
            pick_idea_attachments);
    declare(table, {"ideas_me", Mode::async, main}, ideas_me);
    declare(table, {"ideas_set_name", Mode::async, main}, arguments(field("name", &NameArgs::name)), ideas_set_name);
    declare(table, {"ideas_available", Mode::sync, main}, ideas_available);
    declare(table, {"ideas_os", Mode::sync, main}, ideas_os);
    declare(table, {"email_an_idea", Mode::sync, main}, email_an_idea);
    declare(table, {"get_flags", Mode::sync, main}, get_flags);
}

}  // namespace app
