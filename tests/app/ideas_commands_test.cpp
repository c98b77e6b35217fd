#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <mutex>

#include <nlohmann/json.hpp>

#include "app/command_fixture.hpp"
#include "app/commands/all.hpp"
#include "app/opener.hpp"
#include "app/run_events.hpp"
#include "flags/flag_store.hpp"
#include "ideas/attach_file.hpp"
#include "ideas/board_server.hpp"
#include "ideas/operations.hpp"
#include "ideas/system_name.hpp"

namespace {

using ideas::testing::BoardServer;

// Has no "fixedIn" member, so that idea_get can be seen to answer null for it.
const std::string idea_json =
    R"({"id":"i1","title":"Dark mode","description":"Please","author":{"name":"Ann","team":false},)"
    R"("createdMs":5,"votes":3,"voted":false,"following":true,"status":"planned","attachments":[],)"
    R"("updates":[],"voters":[],"followers":2})";

// Takes the place of the system's opener: it notes each target and opens nothing. The lock is
// there because the commands run on the dispatcher's side and not in the test's own code.
class Opener : public app::Opener {
public:
    std::expected<void, std::string> open(const std::string& target) override {
        std::lock_guard lock(mutex);
        // Noted before the refusal, so a refused attempt is in the list as well.
        opened.push_back(target);
        if (refuse)
            return std::unexpected(std::string("no application handles mailto links"));
        return {};
    }
    std::mutex mutex;
    std::vector<std::string> opened;
    bool refuse = false;
};

class IdeasCommands : public app::testing::CommandFixture {
protected:
    IdeasCommands() : CommandFixture("ideas-commands") {}
    // Everything the commands look up goes into the state before the dispatcher is made over it.
    void SetUp() override {
        CommandFixture::SetUp();
        state_->manage(std::make_shared<ideas::IdeasBoard>(
            ideas::IdeasBoard::make(server_.origin(), ideas::Credentials{"Bearer k", "fp"})));
        // The type is named because the state would otherwise file the pointer under this file's
        // own class, and the commands ask for app::Opener.
        state_->manage<app::Opener>(opener_);
        state_->manage(flags::FlagStore::open(root_, server_.origin()));
        dispatcher_ = std::make_unique<app::Dispatcher>(app::all_commands(), state_, 2);
    }

    // Sends idea_attach the way a page sends a file: the bytes and headers travel beside the
    // arguments, which stay empty. Blocks until the outcome arrives, so the promise on the stack
    // outlives the callback that fills it.
    app::Outcome raw(std::string bytes, std::map<std::string, std::string> headers) {
        std::promise<app::Outcome> answer;
        EXPECT_TRUE(dispatcher_->dispatch({"idea_attach", "main", json::Value::object(), app::RawBody{bytes, headers}},
                                          [&](app::Outcome outcome) { answer.set_value(std::move(outcome)); }));
        return answer.get_future().get();
    }

    // The picker waits for the file dialog, which the shell answers on its main thread: this one.
    json::Value pick(std::uint32_t room) {
        std::promise<app::Outcome> answer;
        auto future = answer.get_future();
        EXPECT_TRUE(dispatcher_->dispatch({"pick_idea_attachments", "main", {{"room", room}}, std::nullopt},
                                          [&](app::Outcome outcome) { answer.set_value(std::move(outcome)); }));
        // Waiting on the future alone would never end, as the command waits for a dialog that this
        // thread has to answer. So the wait is cut into steps of 5 ms, with the shell's queued
        // work run between them.
        while (future.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
            shell_->run_main_work();
        auto outcome = future.get();
        EXPECT_TRUE(outcome) << outcome.error();
        // A failed command gives a null value after the failure is recorded, and the caller's own
        // checks then fail on it.
        return outcome ? json::Value::parse(*outcome) : json::Value();
    }

    BoardServer server_;
    std::shared_ptr<runtime::SharedState> state_ = std::make_shared<runtime::SharedState>();
    std::shared_ptr<Opener> opener_ = std::make_shared<Opener>();
};

TEST_F(IdeasCommands, EachCommandCallsItsOperationAndAnswersItsRecord) {
    server_.answer("GET", "/ideas/ideas", {200, R"({"ideas":[],"counts":{"all":1}})"});
    server_.answer("GET", "/ideas/ideas/i1", {200, idea_json});
    server_.answer("POST", "/ideas/ideas", {200, idea_json});
    server_.answer("POST", "/ideas/ideas/similar", {200, "[]"});
    server_.answer("PUT", "/ideas/ideas/i1/vote", {200, R"({"votes":4,"voted":true,"following":true})"});
    server_.answer("DELETE", "/ideas/ideas/i1/follow", {204, ""});
    server_.answer("POST", "/ideas/ideas/i1/updates", {200, idea_json});
    server_.answer("POST", "/ideas/attachments",
                   {200, R"({"id":"a1","name":"n","bytes":2,"contentType":"image/png","url":"u"})"});
    server_.answer("GET", "/ideas/me", {200, R"({"name":null,"email":"e@x","team":true})"});
    server_.answer("PUT", "/ideas/v2/me", {200, R"({"name":"Bob","email":"e@x","team":true})"});

    // The null, empty and false members leave no trace in the request: of these six, only kind and
    // sort show in the target checked at the end.
    const json::Value query = {{"kind", "idea"}, {"status", nullptr}, {"sort", "top"}, {"query", ""},
                               {"mine", false}, {"cursor", nullptr}};
    EXPECT_EQ(answer_of("ideas_list", {{"query", query}})["counts"]["all"], 1);
    EXPECT_EQ(answer_of("idea_get", {{"id", "i1"}})["fixedIn"], nullptr);
    EXPECT_EQ(answer_of("ideas_similar", {{"kind", "bug"}, {"title", "x"}, {"description", ""}}), json::Value::array());
    const json::Value post = {{"kind", "bug"}, {"title", "Crash"}, {"description", "Boom"},
                              {"attachmentIds", {"a1"}}, {"follow", true}, {"scale", 200}};
    EXPECT_EQ(answer_of("idea_post", {{"idea", post}})["id"], "i1");
    EXPECT_EQ(answer_of("idea_vote", {{"id", "i1"}, {"voted", true}}),
              json::Value::parse(R"({"votes":4,"voted":true,"following":true})"));
    // The server's 204 has no body, so the answer is the state that was asked for.
    EXPECT_EQ(answer_of("idea_follow", {{"id", "i1"}, {"following", false}}), false);
    // The status is given here as a map with one key, the form a variant can take besides a plain
    // string. It goes out as the string "fixed", as the body of the seventh request shows.
    EXPECT_EQ(answer_of("idea_reply", {{"id", "i1"}, {"text", "x"}, {"status", {{"fixed", nullptr}}}})["id"], "i1");
    // An argument the command does not know is ignored.
    EXPECT_EQ(answer_of("ideas_me", {{"anything", 1}})["team"], true);
    EXPECT_EQ(answer_of("ideas_set_name", {{"name", "Bob"}})["name"], "Bob");
    // This and the next two are answered without the server, so they add nothing to the requests
    // counted below.
    EXPECT_EQ(answer_of("ideas_available"), true);
    EXPECT_EQ(answer_of("ideas_os"), ideas::os_name());
    EXPECT_EQ(answer_of("get_flags"), json::Value::object());
    // Two bytes: the escape ends before P, which is no hex digit. The first byte is not valid
    // UTF-8 here, so the body could not have travelled as JSON text.
    auto attached = raw("\x89P", {{"x-file-name", "a.png"}, {"x-file-type", "image/png"}});
    ASSERT_TRUE(attached) << attached.error();
    EXPECT_EQ(*attached, R"({"id":"a1","name":"n","bytes":2,"contentType":"image/png","url":"u"})");

    auto sent = server_.requests();
    // Nine commands with JSON arguments and the attachment. They are recorded in the order of the
    // calls, so index 6 is the reply.
    ASSERT_EQ(sent.size(), 10u);
    EXPECT_EQ(sent[0].target, "/ideas/ideas?kind=idea&sort=top");
    EXPECT_EQ(sent[6].body, "{\n  \"status\": \"fixed\",\n  \"text\": \"x\"\n}");
}

// Each call fails while its arguments are being read. The sentences name the argument and the
// command, and the server hears of none of them.
TEST_F(IdeasCommands, ArgumentsThatDoNotReadSendNothing) {
    EXPECT_EQ(error_of("idea_reply", json::Value::object()),
              "invalid args `id` for command `idea_reply`: command idea_reply missing required key id");
    // The variants are matched by case: "Fixed" is refused although "fixed" is in the list.
    EXPECT_EQ(error_of("idea_reply", {{"id", "i"}, {"text", ""}, {"status", "Fixed"}}),
              "invalid args `status` for command `idea_reply`: unknown variant `Fixed`, expected one of `review`, "
              "`planned`, `progress`, `shipped`, `declined`, `confirmed`, `fixed`, `cantReproduce`, `notBug`");
    // Null is not taken as "no status"; it is an error of type.
    EXPECT_EQ(error_of("idea_reply", {{"id", "i"}, {"text", ""}, {"status", nullptr}}),
              "invalid args `status` for command `idea_reply`: invalid type: null, expected string or map");
    EXPECT_TRUE(error_of("idea_vote", {{"id", "i"}, {"voted", "yes"}}).starts_with("invalid args `voted`"));
    EXPECT_EQ(error_of("ideas_similar", {{"title", "t"}, {"description", "d"}}),
              "invalid args `kind` for command `ideas_similar`: command ideas_similar missing required key kind");
    // The status and the cursor are left out as well, but the error names the sort.
    EXPECT_EQ(error_of("ideas_list", {{"query", {{"kind", "idea"}, {"query", ""}, {"mine", false}}}}),
              "invalid args `query` for command `ideas_list`: missing field `sort`");
    EXPECT_TRUE(server_.requests().empty());
}

// What the board has to say to the user arrives as it is, without the "invalid args" opening that
// unreadable arguments get.
TEST_F(IdeasCommands, TheBoardsSentencesArriveUnprefixed) {
    server_.answer("GET", "/ideas/ideas/i1", {404, ""});
    EXPECT_EQ(error_of("idea_get", {{"id", "i1"}}), ideas::gone_sentence);
    // As a path segment ".." would lead to another address, so it gets the sentence of an idea
    // that is gone without being sent.
    EXPECT_EQ(error_of("idea_get", {{"id", ".."}}), ideas::gone_sentence);
    EXPECT_EQ(error_of("ideas_set_name", {{"name", "Al"}}), ideas::name_sentence);
    // Bytes among the JSON arguments do not count as a file, which has to come as the raw body.
    EXPECT_EQ(error_of("idea_attach", {{"bytes", "x"}}), ideas::file_missing_sentence);
    // One byte over the limit is enough to be refused.
    auto over = raw(std::string(ideas::attachment_limit + 1, 'x'), {});
    ASSERT_FALSE(over);
    EXPECT_EQ(over.error(), ideas::file_too_large_sentence);
    // The one request is the first idea_get; the other four were settled before anything was sent.
    EXPECT_EQ(server_.requests().size(), 1u);
}

TEST_F(IdeasCommands, PickedFilesAreUploadedInOrderUpToTheRoomLeft) {
    server_.answer("POST", "/ideas/attachments",
                   {200, R"({"id":"a1","name":"n","bytes":2,"contentType":"image/png","url":"u"})"});
    const auto write = [&](const std::string& name, std::size_t bytes) {
        std::ofstream(root_ / name, std::ios::binary) << std::string(bytes, 'x');
        return root_ / name;
    };
    // One file for each outcome, in this order: too large, missing, good, and good but beyond the
    // room of 1.
    shell_->answer_file_dialogs_with({write("huge.mov", ideas::attachment_limit + 1), root_ / "gone.txt",
                                      write("hand one.png", 2), write("third.log", 1)});
    const json::Value picked = pick(1);
    const json::Value attached = json::Value::parse(R"({"id":"a1","name":"n","bytes":2,"contentType":"image/png","url":"u"})");
    // Each picked file gets an entry, failed or not, in the order of the dialog.
    ASSERT_EQ(picked.size(), 4u) << picked.dump();
    EXPECT_EQ(picked[0], (json::Value{{"name", "huge.mov"}, {"attachment", nullptr}, {"error", ideas::file_too_large_sentence}}));
    EXPECT_TRUE(picked[1]["error"].get<std::string>().starts_with("That file could not be read: ")) << picked[1];
    // The files that failed took no room: the third is attached, the fourth is one too many.
    EXPECT_EQ(picked[2], (json::Value{{"name", "hand one.png"}, {"attachment", attached}, {"error", nullptr}}));
    EXPECT_EQ(picked[3]["error"], ideas::too_many_files_sentence);

    ASSERT_EQ(server_.requests().size(), 1u);
    // The stand-in decodes header values once: the name went percent-encoded.
    EXPECT_EQ(server_.requests()[0].header("X-File-Name"), "hand one.png");
    // The type follows from the name, as the content is nothing but the letter x.
    EXPECT_EQ(server_.requests()[0].header("Content-Type"), "image/png");
    ASSERT_EQ(shell_->file_dialogs().size(), 1u);
    EXPECT_EQ(shell_->file_dialogs()[0].kind, runtime::FileDialogKind::open_files);
    EXPECT_EQ(shell_->file_dialogs()[0].parent, "main");

    // A cancelled dialog attaches nothing.
    EXPECT_EQ(pick(5), json::Value::array());
    EXPECT_EQ(server_.requests().size(), 1u);
}

TEST_F(IdeasCommands, EmailAnIdeaOpensTheMailLinkOrSaysWhyNot) {
    EXPECT_EQ(answer_of("email_an_idea"), nullptr);
    opener_->refuse = true;
    // The command puts its own opening before the reason the opener gave.
    EXPECT_EQ(error_of("email_an_idea"), "Could not open an e-mail: no application handles mailto links");
    ASSERT_EQ(opener_->opened.size(), 2u);
    EXPECT_TRUE(opener_->opened[0].starts_with("mailto:"));
    EXPECT_TRUE(opener_->opened[0].ends_with("?subject=Tarsk%20HUD%20idea"));
}

// A nudge is a value put on the store's channel, so the channel shows whether an event asked for
// the flags without any request being watched.
TEST(FlagNudges, OnlyTheMainWindowGainingFocusAsksForTheFlagsSoon) {
    runtime::SharedState state;
    app::on_run_event(state, app::WindowFocusChanged{"main", true});  // no store: nothing
    auto store = flags::FlagStore::open(std::filesystem::path(::testing::TempDir()) / "nudges", "http://127.0.0.1:9");
    auto nudges = std::make_shared<support::Channel<bool>>();
    store->set_nudge(nudges);
    state.manage(store);
    // Neither another window gaining the focus nor the main window losing it puts anything on the
    // channel.
    app::on_run_event(state, app::WindowFocusChanged{"replay", true});
    app::on_run_event(state, app::WindowFocusChanged{"main", false});
    EXPECT_FALSE(nudges->try_receive());
    // Two gains give two nudges, as the channel does not merge them; the third receive below finds
    // it empty.
    app::on_run_event(state, app::WindowFocusChanged{"main", true});
    app::on_run_event(state, app::WindowFocusChanged{"main", true});
    EXPECT_TRUE(nudges->try_receive());
    EXPECT_TRUE(nudges->try_receive());
    EXPECT_FALSE(nudges->try_receive());
}

}  // namespace
