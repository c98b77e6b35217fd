#include <string>

#include <gtest/gtest.h>
#include <jsc/jsc.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "shell/reply_text.hpp"

namespace {

// The engine keeps memory for itself to the end of the process; the leak
// checker is not told of what it allocates.
struct [[maybe_unused]] ReplyEngineMemory {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler unchecked;
#endif
};

JSCContext* reply_context() {
    ReplyEngineMemory unchecked;
    static JSCContext* shared = jsc_context_new();
    return shared;
}

// What the page's script sees of the reply: `script` run with the reply as `reply`.
std::string seen_reply(std::string_view text, const char* script) {
    ReplyEngineMemory unchecked;
    JSCValue* reply = shell::reply_text_value(reply_context(), text);
    jsc_context_set_value(reply_context(), "reply", reply);
    g_object_unref(reply);
    JSCValue* result = jsc_context_evaluate(reply_context(), script, -1);
    char* json = jsc_value_to_json(result, 0);
    std::string out = json ? json : "";
    g_free(json);
    g_object_unref(result);
    return out;
}

// The page reads the reply as the shell wrote it: the same characters, however
// they are written in UTF-8, and the whole text, not only up to its first NUL.
TEST(ReplyText, ThePageReadsTheReplyAsWritten) {
    struct Case {
        std::string text;
        const char* script;
        std::string expected;
    };
    const Case cases[] = {
        {R"({"ok":[383.79999999999995,-0.5]})", "JSON.parse(reply).ok[0]", "383.79999999999995"},
        {R"({"ok":"Café ♠ 🂡"})", "[JSON.parse(reply).ok, JSON.parse(reply).ok.length]", R"(["Café ♠ 🂡",9])"},
        {R"({"ok":"a\u0000b"})", "JSON.parse(reply).ok.length", "3"},
        {std::string("ab\0cd", 5), "reply.length", "5"},
        {"", "reply", R"("")"},
    };
    for (const Case& each : cases)
        EXPECT_EQ(seen_reply(each.text, each.script), each.expected) << each.text;
}

// A reply of megabytes arrives whole.
TEST(ReplyText, AReplyOfMegabytesArrivesWhole) {
    std::string text = R"({"ok":[)";
    for (int i = 0; i < 200'000; ++i)
        text += "1.25,";
    text += "2]}";
    EXPECT_EQ(seen_reply(text, "[reply.length, JSON.parse(reply).ok.length]"), "[" + std::to_string(text.size()) + ",200001]");
}

}  // namespace
