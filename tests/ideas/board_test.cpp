/*
 * Runs the idea board's operations against an HTTP server on loopback and checks both ends: the
 * request that arrived and the value or sentence that came back. A test on the Board fixture sets
 * its answers first, then calls operations through board(), then reads server.requests(), which
 * lists what was sent in order. Values that were read are compared as JSON text through written().
 * The plain tests need no server: they cover path building, media types, a closed board, the
 * shortened forms of paths and messages, and system names.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "ideas/attach_file.hpp"
#include "ideas/board_server.hpp"
#include "ideas/operations.hpp"
#include "ideas/system_name.hpp"

namespace {

using ideas::testing::BoardServer;
using ideas::testing::Canned;

// An idea as a server may send it, without kind, fixedIn, reportedWith and seenOn.
const std::string idea_json =
    R"({"id":"i1","title":"Dark mode","description":"Please","author":{"name":"Ann","team":false},)"
    R"("createdMs":5,"votes":3,"voted":false,"following":true,"status":"planned","attachments":[],)"
    R"("updates":[],"voters":[],"followers":2})";
// The same idea read and written again: the absent kind has become "idea" and the other three
// absent keys are written as null. A change to idea_json has to be made here too.
const std::string idea_written =
    R"({"id":"i1","kind":"idea","title":"Dark mode","description":"Please","author":{"name":"Ann","team":false},)"
    R"("createdMs":5,"votes":3,"voted":false,"following":true,"status":"planned","fixedIn":null,"attachments":[],)"
    R"("updates":[],"voters":[],"followers":2,"reportedWith":null,"seenOn":null})";

// Takes the write function as an argument, so one helper serves pages, ideas, votes, attachments
// and the user's own record.
template <typename T, typename Write>
std::string written(const T& value, Write write) {
    json::Writer out;
    write(out, value);
    return out.take();
}

// GoogleTest builds a new fixture for each test, so answers and recorded requests do not carry
// over from one test to the next.
class Board : public ::testing::Test {
protected:
    // Makes a new client on each call and hands it over by value, so a test can change a time-out
    // on its own copy without touching later calls.
    ideas::IdeasBoard board() {
        auto made = ideas::IdeasBoard::make(server.origin(), ideas::Credentials{"Bearer k", "fp"});
        // Long enough for 10 MB over loopback on a busy machine.
        made.agent.timeout = std::chrono::seconds(30);
        made.upload_agent.timeout = std::chrono::seconds(30);
        return made;
    }
    BoardServer server;
};

// The answer leaves out kind, fixedIn, thumbnailUrl and most counts, and adds the unknown keys
// score and bogus. The page written back fills the gaps with "idea", null or 0 and drops the
// unknown keys. The idea has another status than the query asked for and still comes through: the
// client does not filter the server's list.
TEST_F(Board, ListAsksWithTheQueryAndTheSignedHeadersAndPassesThePageOn) {
    server.answer("GET", "/ideas/ideas",
                  {200, R"({"ideas":[{"id":"s1","title":"T","excerpt":"E","author":{"name":"B","team":true},)"
                        R"("createdMs":1,"votes":4,"voted":true,"following":false,"status":"review","attachments":2,)"
                        R"("teamReplies":1,"score":9}],"counts":{"all":7,"planned":2,"bogus":1}})"});
    // The blanks around the search text are there to be trimmed: it goes out as q=dark%20mode.
    ideas::IdeasQuery query{ideas::Kind::bug, ideas::IdeaStatus::planned, ideas::IdeasSort::new_, "  dark mode  ",
                            true, "c2"};
    auto page = ideas::ideas_list(query, board());
    ASSERT_TRUE(page) << page.error();
    EXPECT_EQ(written(*page, ideas::write_page),
              R"({"ideas":[{"id":"s1","kind":"idea","title":"T","excerpt":"E","author":{"name":"B","team":true},)"
              R"("createdMs":1,"votes":4,"voted":true,"following":false,"status":"review","fixedIn":null,)"
              R"("attachments":2,"thumbnailUrl":null,"teamReplies":1,"lastTeamReplyMs":null}],)"
              R"("counts":{"all":7,"review":0,"planned":2,"progress":0,"shipped":0,"declined":0,"confirmed":0,)"
              R"("fixed":0,"cantReproduce":0,"notBug":0},"nextCursor":null})");
    auto sent = server.requests();
    ASSERT_EQ(sent.size(), 1u);
    // The first /ideas is the prefix the operations put before their paths; the second begins the
    // path that list_path builds.
    EXPECT_EQ(sent[0].target, "/ideas/ideas?kind=bug&status=planned&sort=new&q=dark%20mode&mine=1&cursor=c2");
    EXPECT_EQ(sent[0].header("Authorization"), "Bearer k");
    EXPECT_EQ(sent[0].header("X-Fingerprint"), "fp");
    EXPECT_EQ(sent[0].header("X-App-Version"), "0.7.4");
    EXPECT_EQ(sent[0].header("X-OS"), ideas::os_name());
    EXPECT_EQ(sent[0].header("Accept"), "application/json");
}

// Checks the path without the prefix and without sending it. The kind and sort are in each path,
// while status, q, mine and cursor appear when they have something to say.
TEST(ListPath, PiecesInOrderEmptyOnesLeftOutValuesEncoded) {
    struct Case {
        std::string query;
        bool mine;
        std::optional<std::string> cursor;
        std::string path;
    };
    // A search of blanks and an empty cursor count as not given. Encoding works on bytes, so "é"
    // becomes the two escapes %C3%A9, while letters, digits and - . _ ~ stay as they are.
    const Case cases[] = {
        {"", false, std::nullopt, "/ideas?kind=idea&sort=top"},
        {" \t\n ", false, "", "/ideas?kind=idea&sort=top"},
        {"a+b/c?d&e", false, std::nullopt, "/ideas?kind=idea&sort=top&q=a%2Bb%2Fc%3Fd%26e"},
        {"é", false, std::nullopt, "/ideas?kind=idea&sort=top&q=%C3%A9"},
        {"x-y.z_w~v", true, "c 1", "/ideas?kind=idea&sort=top&q=x-y.z_w~v&mine=1&cursor=c%201"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ideas::list_path({ideas::Kind::idea, std::nullopt, ideas::IdeasSort::top, c.query, c.mine, c.cursor}),
                  c.path);
}

// A message in the body wins if it is a JSON string that is not empty; even a single blank is
// passed on. With an empty message, a number, another shape or no JSON at all, the status picks
// the sentence: 404 with {"text":"x"} gives gone_sentence.
TEST_F(Board, RefusalsGiveTheServersMessageOrTheSentenceOfTheirCause) {
    struct Case {
        int status;
        std::string body;
        std::string_view sentence;
    };
    const Case cases[] = {
        {404, R"({"message":"Gone for good"})", "Gone for good"},
        {404, R"({"message":""})", ideas::gone_sentence},
        {404, R"({"text":"x"})", ideas::gone_sentence},
        {404, R"(["message"])", ideas::gone_sentence},
        {429, "not json", ideas::too_many_sentence},
        {400, R"({"message":7})", ideas::unreachable_sentence},
        {503, R"({"message":" "})", " "},
        // Each cause sends the user its own way; the first sentence leads.
        {401, "", ideas::sign_in_sentence},
        {403, "", ideas::refused_sentence},
        {500, "", ideas::server_fault_sentence},
        {502, "<html>", ideas::server_fault_sentence},
    };
    // Each turn replaces the answer under the same key, so the rows do not affect one another.
    for (const auto& c : cases) {
        server.answer("GET", "/ideas/me", {c.status, c.body});
        auto me = ideas::ideas_me(board());
        ASSERT_FALSE(me) << c.status;
        EXPECT_EQ(me.error(), c.sentence) << c.status << " " << c.body;
    }
}

// A success status is not enough: the body must also read as an idea. The last row, with an empty
// sentence, is the one expected to succeed.
TEST_F(Board, AnswersThatDoNotReadAndFailedRequests) {
    struct Case {
        Canned canned;
        std::string_view sentence;
    };
    // With its two quotes this body is 600,002 bytes longer than attachment_limit.
    const std::string too_long(ideas::attachment_limit + 600'000, ' ');
    // Text after the JSON value is refused, as in idea_json + "x", but white space there is
    // allowed, as the last row shows.
    const Case cases[] = {
        {{200, ""}, ideas::not_understood_sentence},
        {{204, ""}, ideas::not_understood_sentence},
        {{200, " \n "}, ideas::not_understood_sentence},
        {{200, idea_json + "x"}, ideas::not_understood_sentence},
        {{200, R"({"id":"i1"})"}, ideas::not_understood_sentence},
        {{200, "{\"id\":\"a\",\"id\":\"b\"}"}, ideas::not_understood_sentence},
        {{200, "\"" + too_long + "\""}, ideas::not_understood_sentence},
        {{200, idea_json + "\n"}, ""},
    };
    for (const auto& c : cases) {
        server.answer("GET", "/ideas/ideas/i1", c.canned);
        auto idea = ideas::idea_get("i1", board());
        if (c.sentence.empty()) {
            ASSERT_TRUE(idea) << idea.error();
            EXPECT_EQ(written(*idea, ideas::write_idea), idea_written);
        } else {
            ASSERT_FALSE(idea) << c.canned.body.substr(0, 40);
            EXPECT_EQ(idea.error(), c.sentence) << c.canned.body.substr(0, 40);
        }
    }
    // An answer slower than the agent's time-out never came.
    server.answer("GET", "/ideas/ideas/i1", {200, idea_json, "application/json", std::chrono::milliseconds(1'000)});
    // The answer takes 1,000 ms and this copy waits 200 ms. With the 30 seconds that board() sets,
    // the answer would arrive and the test would prove nothing.
    auto hurried = board();
    hurried.agent.timeout = std::chrono::milliseconds(200);
    EXPECT_EQ(ideas::idea_get("i1", hurried).error(), ideas::unreachable_sentence);
}

// The answer is set under the decoded path, since that is what the server looks up.
TEST_F(Board, IdsAreEncodedAndTheTwoThatClimbOutOfIdeasAreNeverSent) {
    server.answer("PUT", "/ideas/ideas/a b/c/vote", {200, R"({"votes":4,"voted":true,"following":true,"extra":[1]})"});
    auto vote = ideas::idea_vote("a b/c", true, board());
    ASSERT_TRUE(vote) << vote.error();
    EXPECT_EQ(written(*vote, ideas::write_vote), R"({"votes":4,"voted":true,"following":true})");
    // Dots are not changed by percent-encoding, so these two ids would stay path steps that lead
    // upwards. The operations answer for them with gone_sentence before sending, which the count
    // of requests below confirms.
    for (std::string_view id : {".", ".."}) {
        EXPECT_EQ(ideas::idea_get(id, board()).error(), ideas::gone_sentence);
        EXPECT_EQ(ideas::idea_vote(id, true, board()).error(), ideas::gone_sentence);
        EXPECT_EQ(ideas::idea_follow(id, true, board()).error(), ideas::gone_sentence);
        EXPECT_EQ(ideas::idea_reply(id, "x", ideas::IdeaStatus::review, std::nullopt, board()).error(),
                  ideas::gone_sentence);
    }
    // "..." and ".x" name ideas like any other id.
    (void)ideas::idea_get("...", board());
    auto sent = server.requests();
    // One request for the vote and one for "..."; the eight calls with "." and ".." added none.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].method, "PUT");
    EXPECT_EQ(sent[0].body, "");
    EXPECT_EQ(sent[1].target, "/ideas/ideas/...");
}

// Turning a vote or follow on sends PUT and turning it off sends DELETE, both to the same path.
TEST_F(Board, VoteAndFollowSwitchWithPutAndDelete) {
    server.answer("DELETE", "/ideas/ideas/i1/vote", {200, R"({"votes":3,"voted":false,"following":true})"});
    ASSERT_TRUE(ideas::idea_vote("i1", false, board()));
    struct Case {
        bool asked;
        Canned canned;
        // A bool is the value expected back; a string_view is the sentence of the expected error.
        std::variant<bool, std::string_view> result;
    };
    // The reply counts if it holds a real boolean under "following"; otherwise the state asked for
    // is taken as reached. So {"following": "false"}, with a string, gives true after a PUT, and
    // {} gives false after a DELETE. A body that is there but is not JSON is still an error.
    const Case cases[] = {
        {true, {200, R"({"following": false})"}, false},
        {true, {204, ""}, true},
        {true, {200, R"({"following": "false"})"}, true},
        {true, {200, "{}"}, true},
        {true, {200, "[1]"}, true},
        {true, {200, "ok"}, ideas::not_understood_sentence},
        {false, {200, "{}"}, false},
    };
    for (const auto& c : cases) {
        server.answer(c.asked ? "PUT" : "DELETE", "/ideas/ideas/i1/follow", c.canned);
        auto following = ideas::idea_follow("i1", c.asked, board());
        if (const bool* flag = std::get_if<bool>(&c.result)) {
            ASSERT_TRUE(following) << c.canned.body;
            EXPECT_EQ(*following, *flag) << c.canned.body;
        } else {
            EXPECT_EQ(following.error(), std::get<std::string_view>(c.result)) << c.canned.body;
        }
    }
    // The first request is the DELETE of the vote made before the loop. It has no body, so it must
    // not name a content type.
    auto sent = server.requests();
    EXPECT_EQ(sent[0].method, "DELETE");
    EXPECT_FALSE(sent[0].has_header("Content-Type"));
    // Votes are read strictly, unlike follows: a negative or fractional count, a null, a missing
    // key or an empty body fails, because the new count cannot be worked out from what was asked.
    for (std::string body : {R"({"votes":-1,"voted":true,"following":true})", R"({"votes":2.5,"voted":true,"following":true})",
                             R"({"votes":1,"voted":null,"following":true})", R"({"votes":1,"voted":true})", ""}) {
        server.answer("PUT", "/ideas/ideas/i1/vote", {200, body});
        EXPECT_EQ(ideas::idea_vote("i1", true, board()).error(), ideas::not_understood_sentence) << body;
    }
}

// Bodies are compared as whole text, so the order of keys and the indentation of two spaces are
// part of what is checked.
TEST_F(Board, BodiesOfPostReplySimilarAndName) {
    server.answer("POST", "/ideas/ideas", {200, idea_json});
    server.answer("POST", "/ideas/ideas/i1/updates", {200, idea_json});
    server.answer("POST", "/ideas/ideas/similar", {200, "[]"});
    server.answer("PUT", "/ideas/v2/me", {200, R"({"email":"a@b","team":false,"x":1})"});
    ideas::NewIdea post{ideas::Kind::bug, "Crash", "On \"open\"", {}, true, 200};
    ASSERT_TRUE(ideas::idea_post(post, board()));
    // Both the text and the version are trimmed before sending: " 0.7.5 " goes as "0.7.5".
    ASSERT_TRUE(ideas::idea_reply("i1", "  Thanks!  ", ideas::IdeaStatus::fixed, " 0.7.5 ", board()));
    // A version of blanks is trimmed to nothing and its key left out, while an empty text is still
    // sent as "".
    ASSERT_TRUE(ideas::idea_reply("i1", "", ideas::IdeaStatus::planned, "   ", board()));
    auto similar = ideas::ideas_similar(ideas::Kind::bug, "C", "", board());
    ASSERT_TRUE(similar);
    // An empty list is a good answer and not an error.
    EXPECT_TRUE(similar->empty());
    auto me = ideas::ideas_set_name(" Zoë ", board());
    ASSERT_TRUE(me) << me.error();
    // The server left out the name, which is written as null, and its unknown key x is dropped.
    EXPECT_EQ(written(*me, ideas::write_me), R"({"name":null,"email":"a@b","team":false})");

    auto sent = server.requests();
    ASSERT_EQ(sent.size(), 5u);
    // A new idea is written in the order kind, title, description, attachmentIds, follow, scale;
    // the other bodies below have their keys in alphabetical order.
    EXPECT_EQ(sent[0].body, "{\n  \"kind\": \"bug\",\n  \"title\": \"Crash\",\n  \"description\": \"On \\\"open\\\"\",\n"
                            "  \"attachmentIds\": [],\n  \"follow\": true,\n  \"scale\": 200\n}");
    EXPECT_EQ(sent[0].header("Content-Type"), "application/json; charset=utf-8") << sent[0].header("Content-Length");
    EXPECT_EQ(sent[1].body, "{\n  \"fixedIn\": \"0.7.5\",\n  \"status\": \"fixed\",\n  \"text\": \"Thanks!\"\n}");
    EXPECT_EQ(sent[2].body, "{\n  \"status\": \"planned\",\n  \"text\": \"\"\n}");
    EXPECT_EQ(sent[3].body, "{\n  \"description\": \"\",\n  \"kind\": \"bug\",\n  \"title\": \"C\"\n}");
    EXPECT_EQ(sent[4].body, "{\n  \"name\": \"Zoë\"\n}");
}

// The length is counted after trimming, in code points and not in bytes or visible letters.
TEST_F(Board, NamesOfThreeToTwentyFourCodePointsOnly) {
    server.answer("PUT", "/ideas/v2/me", {200, R"({"name":"x","email":"a@b","team":true})"});
    // 24 code points in 48 bytes: allowed, though a count of bytes would refuse it.
    const std::string accented = [] {
        std::string text;
        for (int i = 0; i < 24; ++i)
            text += "é";
        return text;
    }();
    // 13 visible letters, each an "e" followed by the combining accent U+0301, make 26 code points
    // and so are too long.
    const std::string combining = [] {
        std::string text;
        for (int i = 0; i < 13; ++i)
            text += "e\xCC\x81";
        return text;
    }();
    EXPECT_TRUE(ideas::ideas_set_name(accented, board()));
    // The no-break spaces at both ends are trimmed, but the two blanks inside the name are kept,
    // as the body checked below shows.
    EXPECT_TRUE(ideas::ideas_set_name("\u00A0Big  Fish\u00A0", board()));
    // Two letters, nothing after trimming, 25 code points and 26 code points: each falls outside 3
    // to 24.
    for (std::string name : {std::string("Al"), std::string("     "), accented + "e", combining}) {
        EXPECT_EQ(ideas::ideas_set_name(name, board()).error(), ideas::name_sentence) << name;
        // The length comes before whether the board is open at all.
        EXPECT_EQ(ideas::ideas_set_name(name, ideas::IdeasBoard{}).error(), ideas::name_sentence) << name;
    }
    // The two good names were sent; the refused ones did not reach the server.
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[1].body, "{\n  \"name\": \"Big  Fish\"\n}");
}

// The checks run in a fixed order: no file, then too large, then a board that is not open. The
// closed board shows this, since the first two sentences appear although it could not send
// anything.
TEST_F(Board, AttachmentsAreCheckedBeforeAnythingIsSent) {
    server.answer("POST", "/ideas/attachments",
                  {200, R"({"id":"a1","name":"shot.png","bytes":3,"contentType":"image/png","url":"u1","width":640})"});
    // The limit itself is allowed, and one byte more is refused.
    const std::string exact(ideas::attachment_limit, 'x');
    const std::string over(ideas::attachment_limit + 1, 'x');
    const std::string empty;
    ideas::IdeasBoard closed;
    EXPECT_EQ(ideas::idea_attach({nullptr, "a.png", "image/png"}, closed).error(), ideas::file_missing_sentence);
    EXPECT_EQ(ideas::idea_attach({&over, "a.png", "image/png"}, closed).error(), ideas::file_too_large_sentence);
    EXPECT_EQ(ideas::idea_attach({&over, "a.png", "image/png"}, board()).error(), ideas::file_too_large_sentence);
    // An empty file passes the first two checks, so the closed board is what stops it.
    EXPECT_EQ(ideas::idea_attach({&empty, "a.png", "image/png"}, closed).error(), ideas::not_open_sentence);
    ASSERT_EQ(server.requests().size(), 0u);

    // The stand-in decodes header values once, so a name encoded twice shows
    // that the client sent it as it came.
    auto attached = ideas::idea_attach({&exact, "a%2520b.png", "image/png"}, board());
    ASSERT_TRUE(attached) << attached.error();
    EXPECT_EQ(written(*attached, ideas::write_attachment),
              R"({"id":"a1","name":"shot.png","bytes":3,"contentType":"image/png","url":"u1"})");
    // Without a name the file is sent as "file", and an empty type becomes
    // application/octet-stream.
    ASSERT_TRUE(ideas::idea_attach({&empty, std::nullopt, ""}, board()));
    // A name with bytes outside ASCII is not put into the header as it is; "file" goes in its
    // place. Callers that want such a name kept must encode it first, as attach_file does.
    ASSERT_TRUE(ideas::idea_attach({&empty, "\xC3\xA9.png", std::nullopt}, board()));
    auto sent = server.requests();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].body.size(), ideas::attachment_limit);
    EXPECT_EQ(sent[0].header("X-File-Name"), "a%20b.png");
    EXPECT_EQ(sent[0].header("Content-Type"), "image/png");
    EXPECT_EQ(sent[1].header("X-File-Name"), "file");
    EXPECT_EQ(sent[1].header("Content-Type"), "application/octet-stream");
    EXPECT_EQ(sent[2].header("X-File-Name"), "file");
    // A size in bytes must be a whole number, so 1.5 makes the answer unreadable.
    server.answer("POST", "/ideas/attachments", {200, R"({"id":"a1","name":"n","bytes":1.5,"contentType":"t","url":"u"})"});
    EXPECT_EQ(ideas::idea_attach({&empty, "a", "b"}, board()).error(), ideas::not_understood_sentence);
}

TEST_F(Board, AFileOnDiskIsMeasuredBeforeItIsReadAndSentNamedAndTyped) {
    server.answer("POST", "/ideas/attachments", {200, R"({"id":"a1","name":"n","bytes":3,"contentType":"t","url":"u"})"});
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "ideas-attach-file";
    // Clears what a broken-off run may have left, including over.png, which could not be opened
    // again for writing without its permissions.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The stream is a temporary that closes at the end of its statement, so the bytes are on disk
    // before the path is returned.
    const auto write = [&](const std::string& name, std::size_t bytes) {
        std::ofstream(folder / name, std::ios::binary) << std::string(bytes, 'x');
        return folder / name;
    };
    // Unreadable as well as too large: the size alone refuses it.
    const auto over = write("over.png", ideas::attachment_limit + 1);
    std::filesystem::permissions(over, std::filesystem::perms::none);
    EXPECT_EQ(ideas::attach_file(over, board()).error(), ideas::file_too_large_sentence);
    // Only the fixed start is compared, because the reason after the colon may differ between
    // systems.
    EXPECT_TRUE(ideas::attach_file(folder / "missing.png", board()).error().starts_with("That file could not be read: "));
    EXPECT_TRUE(server.requests().empty());

    // Covers three things at once: a file of exactly the limit, a name that needs encoding and an
    // extension in capitals.
    ASSERT_TRUE(ideas::attach_file(write("\xC3\xA9t\xC3\xA9 1.PNG", ideas::attachment_limit), board()));
    // An empty file is sent too, and a name without an extension gets the general type.
    ASSERT_TRUE(ideas::attach_file(write("notes", 0), board()));
    auto sent = server.requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].body.size(), ideas::attachment_limit);
    // The stand-in decodes header values once: the name went percent-encoded.
    EXPECT_EQ(sent[0].header("X-File-Name"), "\xC3\xA9t\xC3\xA9 1.PNG");
    EXPECT_EQ(sent[0].header("Content-Type"), "image/png");
    EXPECT_EQ(sent[1].header("X-File-Name"), "notes");
    EXPECT_EQ(sent[1].header("Content-Type"), "application/octet-stream");
    std::filesystem::remove_all(folder);
}

TEST(MediaType, ToldByTheExtensionInAnyCase) {
    // What follows the last dot decides: "a.b.jpeg" is a JPEG, and "x.png.exe" is not a PNG. A
    // bare "png" has no dot and so no extension.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"shot.png", "image/png"},      {"SHOT.JPG", "image/jpeg"},       {"a.b.jpeg", "image/jpeg"},
        {"tarsk.log", "text/plain"},    {"clip.mov", "video/quicktime"},  {"hands.zip", "application/zip"},
        {"png", "application/octet-stream"}, {"x.png.exe", "application/octet-stream"}, {"", "application/octet-stream"},
    };
    for (const auto& [name, type] : cases)
        EXPECT_EQ(ideas::media_type_of(name), type) << name;
}

TEST(ClosedBoard, EveryOperationAnswersThatItIsNotOpenAndSendsNothing) {
    // A board made by default, without IdeasBoard::make, is closed.
    const ideas::IdeasBoard closed;
    const std::string_view sentence = ideas::not_open_sentence;
    EXPECT_EQ(ideas::ideas_list({}, closed).error(), sentence);
    EXPECT_EQ(ideas::idea_get("x", closed).error(), sentence);
    EXPECT_EQ(ideas::ideas_similar(ideas::Kind::idea, "t", "d", closed).error(), sentence);
    EXPECT_EQ(ideas::idea_post({}, closed).error(), sentence);
    EXPECT_EQ(ideas::idea_vote("x", true, closed).error(), sentence);
    EXPECT_EQ(ideas::idea_follow("x", false, closed).error(), sentence);
    EXPECT_EQ(ideas::idea_reply("x", "t", ideas::IdeaStatus::fixed, std::nullopt, closed).error(), sentence);
    EXPECT_EQ(ideas::ideas_me(closed).error(), sentence);
    // "Bob" has three letters, the fewest allowed. A shorter name would give name_sentence, since
    // the length is checked first.
    EXPECT_EQ(ideas::ideas_set_name("Bob", closed).error(), sentence);
}

TEST(Endpoint, IdsBecomeAPlaceholderAndQueriesGo) {
    // The part after /ideas/ becomes :id, even when it is empty, but "similar" is kept because it
    // is an operation and not an id. Paths outside /ideas stay as they are.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"/ideas?kind=idea&sort=top", "/ideas"}, {"/ideas/abc123", "/ideas/:id"},
        {"/ideas/abc123/updates", "/ideas/:id/updates"}, {"/ideas/similar", "/ideas/similar"},
        {"/ideas/", "/ideas/:id"}, {"/me", "/me"}, {"/v2/me", "/v2/me"}, {"/attachments", "/attachments"},
    };
    for (auto [path, logged] : cases)
        EXPECT_EQ(ideas::endpoint(path), logged) << path;
}

TEST(WithoutValues, QuotedValuesBecomeAnEllipsis) {
    // A quote that is not closed hides everything to the end of the message: "tail leaves just the
    // opening quote and the ellipsis. Names in backticks are kept, so the message still tells
    // which field was at fault.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"(invalid type: string "x", expected u64)", "invalid type: string \"\u2026\", expected u64"},
        {R"(a "b" c "d")", "a \"\u2026\" c \"\u2026\""},
        {R"(a "b" c "tail)", "a \"\u2026\" c \"\u2026"},
        {"missing field `title`", "missing field `title`"},
    };
    for (auto [message, stripped] : cases)
        EXPECT_EQ(ideas::without_values(message), stripped);
}

TEST(SystemName, TheFormsOfEachSystem) {
    // On macOS a last number of 0 is left out: 14.5.0 becomes 14.5, while 13.6.1 stays whole.
    EXPECT_EQ(ideas::system_name("macOS", ideas::NumericVersion{14, 5, 0}), "macOS 14.5");
    EXPECT_EQ(ideas::system_name("macOS", ideas::NumericVersion{13, 6, 1}), "macOS 13.6.1");
    EXPECT_EQ(ideas::system_name("Windows", ideas::NumericVersion{10, 0, 19045}), "Windows 10 (19045)");
    // Windows 11 still reports major version 10, so the build number tells them apart: 19045 gives
    // 10 and 22000 gives 11.
    EXPECT_EQ(ideas::system_name("Windows", ideas::NumericVersion{10, 0, 22000}), "Windows 11 (22000)");
    EXPECT_EQ(ideas::system_name("Linux", std::monostate{}), "Linux");
    // The name comes from NAME and VERSION_ID with their quotes removed. PRETTY_NAME is not used,
    // or "(bookworm)" would show up in the result.
    auto [name, version] = ideas::os_release("PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\n"
                                             "VERSION_ID=\"12\"\nID=debian\n");
    EXPECT_EQ(ideas::system_name(name, version), "Debian GNU/Linux 12");
    // Values may also stand without quotes, and without a VERSION_ID the name is given alone.
    auto [bare, none] = ideas::os_release("NAME=Arch\n");
    EXPECT_EQ(ideas::system_name(bare, none), "Arch");
    // The result depends on the machine running the test, so all that can be asked is that it is
    // not empty.
    EXPECT_FALSE(ideas::os_name().empty());
}

}  // namespace
