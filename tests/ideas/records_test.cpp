/*
 * Checks how JSON text becomes the board's records and how records are written back, without a
 * server. A case parses its text with json::parse, hands the value to one of the read functions
 * and compares the error message, or expects none. For whole ideas, base_idea() builds a valid
 * text with keys added or taken out, and idea_error() reads it and gives the message, or "" on
 * success. The expected messages name the first fault found, so they also fix the order in which
 * fields are checked.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ideas/records.hpp"
#include "ideas/vocabulary.hpp"

namespace {

// Returns a valid idea as text, less the key `without`, plus the members in `extra`, which are
// given without braces. The ordered type keeps the keys in the order written here.
std::string base_idea(std::string_view extra = {}, std::string_view without = {}) {
    nlohmann::ordered_json idea = nlohmann::ordered_json::parse(
        R"({"id":"i1","title":"T","description":"D","author":{"name":"A","team":false},"createdMs":1,"votes":2,)"
        R"("voted":false,"following":false,"status":"review","attachments":[],"updates":[],"voters":[],"followers":0})");
    // Taking out comes before adding, so a key named in both is moved to the end with its new
    // value, as the "status":"Fixed" case does.
    if (!without.empty())
        idea.erase(std::string(without));
    if (!extra.empty()) {
        // Assigning replaces a key that is already there, so this helper cannot make a duplicate.
        // The duplicate `title` case below cuts off the closing brace and appends the second key
        // by hand.
        const auto added = nlohmann::ordered_json::parse("{" + std::string(extra) + "}");
        for (const auto& [key, value] : added.items())
            idea[key] = value;
    }
    return idea.dump();
}

// The error of reading `text` as an idea, or "" when it reads.
std::string idea_error(const std::string& text, std::string* written = nullptr) {
    auto value = json::parse(text);
    if (!value)
        return value.error().message;
    auto idea = ideas::read_idea(*value);
    if (!idea)
        return idea.error().message;
    // Filled after a successful read alone; on an error the caller's string stays as it was.
    if (written) {
        json::Writer out;
        ideas::write_idea(out, *idea);
        *written = out.take();
    }
    return "";
}

TEST(ReadIdea, StrictKeysWithTheFirstFaultNamed) {
    struct Case {
        std::string text;
        std::string error;
    };
    // A scale may go up to 4294967295, the largest unsigned 32-bit number, and one more is
    // refused. A key left out is not the same as null: kind may be absent but not null.
    // reportedWith may be an empty object, while seenOn must hold both os and versions. In an
    // update, kind may come after the other keys. Unknown keys such as score are passed over.
    const Case cases[] = {
        {base_idea(), ""},
        {base_idea(R"("kind":null)"), "invalid type: null, expected string or map"},
        {base_idea(R"("reportedWith":{},"seenOn":{"os":[],"versions":[]},"score":3)"), ""},
        {base_idea(R"("reportedWith":{"scale":4294967296})"), "invalid value: integer `4294967296`, expected u32"},
        {base_idea(R"("reportedWith":{"scale":4294967295})"), ""},
        {base_idea(R"("reportedWith":{"scale":-1})"), "invalid value: integer `-1`, expected u32"},
        {base_idea(R"("seenOn":{})"), "missing field `os`"},
        {base_idea(R"("seenOn":{"os":[]})"), "missing field `versions`"},
        {base_idea(R"("seenOn":{"os":[{"name":"x"}],"versions":[]})"), "missing field `count`"},
        {base_idea().substr(0, base_idea().size() - 1) + R"(,"title":"again"})", "duplicate field `title`"},
        {base_idea({}, "title"), "missing field `title`"},
        {base_idea(R"("status":"Fixed")", "status"), "unknown variant `Fixed`"},
        {base_idea(R"("updates":[{"author":{"name":"A","team":true},"atMs":1,"to":{"fixed":null},"kind":"status"}])"),
         ""},
        {base_idea(R"("updates":[{"kind":"reply","author":{"name":"A","team":true},"atMs":1,"text":"x","to":"y"}])"),
         "missing field `emailed`"},
        {base_idea(R"("updates":[{"kind":"note"}])"), "unknown variant `note`, expected `reply` or `status`"},
        {base_idea(R"("updates":[7])"), "invalid type: integer `7`, expected internally tagged enum Update"},
        {base_idea(R"("updates":[{"kind":"status","author":{"name":"A","team":true},"atMs":1,"to":{}}])"),
         "invalid value: map, expected map with a single key"},
        {base_idea(R"("attachments":[{"id":"a","name":"n","bytes":1.5,"contentType":"t","url":"u"}])"),
         "invalid type: floating point `1.5`, expected u64"},
        {base_idea(R"("voters":[{"name":"V","team":true,"email":"e"}])"), ""},
    };
    for (const auto& c : cases) {
        const std::string error = idea_error(c.text);
        // The expected text has to match the start of the message, so a row may leave out the end,
        // such as the list of allowed names after "unknown variant `Fixed`".
        if (c.error.empty())
            EXPECT_EQ(error, "") << c.text;
        else
            EXPECT_TRUE(error.starts_with(c.error.substr(0, c.error.find(" at line")))) << error << "\n" << c.text;
    }
    // With both votes and title gone, title is the one reported. nlohmann::json writes its keys in
    // alphabetical order, so this also shows that an idea reads in another order of keys.
    auto without_both = nlohmann::json::parse(base_idea({}, "votes"));
    without_both.erase("title");
    EXPECT_EQ(idea_error(without_both.dump()), "missing field `title`");
}

// The updates come in with their keys shuffled and kind not in front; they are written in a fixed
// order with kind first. An empty reportedWith is written with three nulls inside, but an absent
// seenOn as a single null.
TEST(ReadIdea, WrittenWithEveryKeyInOrderAndKindFirstInUpdates) {
    std::string written;
    ASSERT_EQ(idea_error(base_idea(R"("updates":[{"author":{"name":"A","team":true},"atMs":1,"to":"fixed",)"
                                   R"("kind":"status"},{"text":"hi","emailed":3,"kind":"reply","atMs":2,)"
                                   R"("author":{"name":"B","team":false}}],"reportedWith":{})"),
                         &written),
              "");
    EXPECT_EQ(written,
              R"({"id":"i1","kind":"idea","title":"T","description":"D","author":{"name":"A","team":false},)"
              R"("createdMs":1,"votes":2,"voted":false,"following":false,"status":"review","fixedIn":null,)"
              R"("attachments":[],"updates":[{"kind":"status","author":{"name":"A","team":true},"atMs":1,"to":"fixed",)"
              R"("fixedIn":null},{"kind":"reply","author":{"name":"B","team":false},"atMs":2,"text":"hi","emailed":3}],)"
              R"("voters":[],"followers":0,"reportedWith":{"version":null,"os":null,"scale":null},"seenOn":null})");
}

TEST(Vocabulary, WireNamesAsStringsOrOneMemberObjects) {
    struct Case {
        std::string text;
        std::string error;
    };
    // A status is either a plain string or an object with exactly one member, whose value is null.
    // Names must match exactly, so a capital letter or a leading blank makes them unknown.
    const Case cases[] = {
        {R"("review")", ""},
        {R"({"planned":null})", ""},
        {R"("Review")", "unknown variant `Review`, expected one of `review`, `planned`"},
        {R"(" review")", "unknown variant ` review`"},
        {R"({"planned":1})", "invalid type: integer `1`, expected unit"},
        {R"({})", "invalid value: map, expected map with a single key"},
        {R"({"planned":null,"shipped":null})", "invalid value: map, expected map with a single key"},
        {"3", "invalid type: integer `3`, expected string or map"},
        {"null", "invalid type: null, expected string or map"},
    };
    for (const auto& c : cases) {
        // The parsed value is used without a check, so the texts above must be well-formed JSON;
        // their faults lie in what they mean.
        auto read = ideas::read_status(*json::parse(c.text));
        if (c.error.empty())
            EXPECT_TRUE(read) << c.text;
        else
            EXPECT_TRUE(!read && read.error().message.starts_with(c.error)) << c.text << " -> "
                                                                            << (read ? "" : read.error().message);
    }
    EXPECT_EQ(ideas::read_kind(*json::parse(R"("bag")")).error().message,
              "unknown variant `bag`, expected `idea` or `bug`");
}

TEST(Arguments, QueryAndNewIdea) {
    // The unknown key page is ignored, and the absent status and cursor are left unset. The next
    // query shows that sort, in contrast, must be given.
    auto query = ideas::read_query(*json::parse(R"({"kind":"bug","sort":"new","query":"q","mine":true,"page":3})"));
    ASSERT_TRUE(query);
    EXPECT_FALSE(query->status);
    EXPECT_FALSE(query->cursor);
    EXPECT_EQ(ideas::read_query(*json::parse(R"({"kind":"bug","query":"q","mine":true})")).error().message,
              "missing field `sort`");
    EXPECT_EQ(ideas::read_query(*json::parse("[]")).error().message, "invalid type: sequence, expected struct IdeasQuery");
    // A fraction or a string is the wrong type, while -1 is a whole number out of range, so the
    // two faults have different wording. A null scale is allowed.
    const std::pair<std::string, std::string> posts[] = {
        {R"("scale":150)", ""},
        {R"("scale":null)", ""},
        {R"("scale":1.5)", "invalid type: floating point `1.5`, expected u32"},
        {R"("scale":-1)", "invalid value: integer `-1`, expected u32"},
        {R"("scale":"150")", "invalid type: string \"150\", expected u32"},
    };
    // Each piece is put in as the last member of the object, before the closing brace, so it must
    // not end in a comma.
    for (const auto& [scale, error] : posts) {
        auto idea = ideas::read_new_idea(*json::parse(
            R"({"kind":"idea","title":"","description":"","attachmentIds":[],"follow":true,)" + scale + "}"));
        EXPECT_EQ(idea ? "" : idea.error().message, error) << scale;
    }
    EXPECT_EQ(ideas::read_new_idea(*json::parse(R"({"kind":"idea","title":"","description":"","attachmentIds":[7],"follow":true})"))
                  .error()
                  .message,
              "invalid type: integer `7`, expected a string");
}

TEST(Lists, SummariesCountsAndPages) {
    // No single count has to be present, but the counts object itself does, as the next check
    // shows.
    auto page = ideas::read_page(*json::parse(R"({"ideas":[],"counts":{},"nextCursor":""})"));
    ASSERT_TRUE(page);
    // An empty cursor is kept as an empty string here and not turned into an absent one; list_path
    // is what leaves it out of a request.
    EXPECT_EQ(page->next_cursor, "");
    EXPECT_EQ(ideas::read_page(*json::parse(R"({"ideas":[]})")).error().message, "missing field `counts`");
    // Both keys are missing, and ideas is checked before counts.
    EXPECT_EQ(ideas::read_page(*json::parse(R"({})")).error().message, "missing field `ideas`");
    // A count may be left out, but one that is there must be a number: null does not stand for 0.
    EXPECT_EQ(ideas::read_page(*json::parse(R"({"ideas":[],"counts":{"review":null}})")).error().message,
              "invalid type: null, expected u64");
    EXPECT_EQ(ideas::read_page(*json::parse("null")).error().message, "invalid type: null, expected struct IdeasPage");
    // In a summary, attachments is a number, while a full idea has a list there. The empty list is
    // therefore the wrong type.
    auto summaries = ideas::read_summaries(*json::parse(
        R"([{"id":"s","title":"t","excerpt":"e","author":{"name":"n","team":false},"createdMs":1,"votes":1,)"
        R"("voted":false,"following":false,"status":"review","attachments":[],"teamReplies":0}])"));
    EXPECT_EQ(summaries.error().message, "invalid type: sequence, expected u64");
}

}  // namespace
