#include <string>

#include <gtest/gtest.h>
#include <jsc/jsc.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "shell/bridge_script.hpp"

namespace {

// The engine keeps memory for itself to the end of the process; the leak
// checker is not told of what it allocates. Without the sanitizers the guard
// is empty, and its variables are not warned of as unused.
struct [[maybe_unused]] EngineMemory {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler unchecked;
#endif
};

// One engine for all pages, kept to the end of the process: JavaScriptCore is
// built without type information, and the sanitizer's type check misreads the
// engine's own teardown.
JSCVirtualMachine* engine() {
    EngineMemory unchecked;
    static JSCVirtualMachine* machine = jsc_virtual_machine_new();
    return machine;
}

// A bare JavaScript context standing in for a page: a window with the
// message handler the bridge posts to, then the bridge of window `label`.
class PageBridge {
public:
    explicit PageBridge(std::string_view label) : context_(new_context()) {
        run("globalThis.window = globalThis;"
            "window.webkit = {messageHandlers: {tarsk: {postMessage: () => Promise.resolve('{\"ok\":null}')}}};"
            "globalThis.heard = [];");
        run(shell::bridge_script(label));
    }
    ~PageBridge() {
        EngineMemory unchecked;
        g_object_unref(context_);
    }
    PageBridge(const PageBridge&) = delete;
    PageBridge& operator=(const PageBridge&) = delete;

    // The value of `script` as JSON text, or the exception's message.
    std::string run(const std::string& script) {
        EngineMemory unchecked;
        JSCValue* value = jsc_context_evaluate(context_, script.c_str(), static_cast<gssize>(script.size()));
        std::string text;
        if (JSCException* exception = jsc_context_get_exception(context_)) {
            text = std::string("exception: ") + jsc_exception_get_message(exception);
            jsc_context_clear_exception(context_);
        } else if (char* json = jsc_value_to_json(value, 0)) {
            text = json;
            g_free(json);
        }
        g_object_unref(value);
        return text;
    }

private:
    static JSCContext* new_context() {
        EngineMemory unchecked;
        return jsc_context_new_with_virtual_machine(engine());
    }

    JSCContext* context_;
};

TEST(BridgeScript, KnowsItsWindowsLabel) {
    EXPECT_EQ(PageBridge("replay").run("window.__TARSK__.label"), R"("replay")");
    EXPECT_EQ(PageBridge("odd \"label\"</script>").run("window.__TARSK__.label"), R"("odd \"label\"</script>")");
}

TEST(BridgeScript, ListenersHearAllOrOnlyTheirWindowsEvents) {
    PageBridge page("replay");
    page.run("const b = window.__TARSK__;"
             "b.listen('e', (p) => heard.push(['all', p]), {onlyHere: false});"
             "b.listen('e', (p) => heard.push(['here', p]), {onlyHere: true});"
             "b.listen('e', (p) => heard.push(['unsaid', p]));"
             "b.listen('other', (p) => heard.push(['other', p]), {onlyHere: false});");
    page.run(shell::emit_script("e", R"({"n":1})", std::nullopt));
    page.run(shell::emit_script("e", "2", "replay"));
    page.run(shell::emit_script("e", "3", "main"));
    page.run(shell::emit_script("other", "null", "hud"));
    EXPECT_EQ(page.run("heard"), R"([["all",{"n":1}],["here",{"n":1}],["unsaid",{"n":1}],)"
                                 R"(["all",2],["here",2],["unsaid",2],["all",3],["other",null]])");
}

TEST(BridgeScript, AFailingHandlerDoesNotStopTheOthersAndUnlistenStops) {
    PageBridge page("main");
    page.run("const b = window.__TARSK__;"
             "globalThis.setTimeout = () => {};"
             "b.listen('e', () => { throw new Error('boom'); });"
             "b.listen('e', (p) => heard.push(p)).then((stop) => { globalThis.stop = stop; });");
    page.run(shell::emit_script("e", "1", std::nullopt));
    ASSERT_EQ(page.run("typeof stop"), R"("function")");
    page.run("stop();");
    page.run(shell::emit_script("e", "2", "main"));
    EXPECT_EQ(page.run("heard"), "[1]");
}

TEST(BridgeScript, APageLoadedAheadTakesItsWindowsLabelOnce) {
    PageBridge page("");
    page.run("const b = window.__TARSK__;"
             "b.listen('window:adopted', (p) => heard.push(['adopted', p, b.label]), {onlyHere: false});"
             "b.listen('e', (p) => heard.push(['here', p]));"
             "b.invoke('overlay_state', {}).catch((e) => heard.push(['refused', e]));");
    page.run(shell::emit_script("e", "1", "overlay-3"));
    page.run(shell::adopt_script("overlay-3"));
    // A second adoption, or one by a page script, changes nothing.
    page.run(shell::adopt_script("main"));
    page.run("b.__adopt('replay');");
    page.run(shell::emit_script("e", "2", "overlay-3"));
    EXPECT_EQ(page.run("b.label"), R"("overlay-3")");
    EXPECT_EQ(page.run("heard"), R"([["refused","the page has no window yet"],["adopted","overlay-3","overlay-3"],["here",2]])");
}

TEST(BridgeScript, APageWithALabelIsNeverAdopted) {
    PageBridge page("main");
    page.run(shell::adopt_script("overlay-1"));
    EXPECT_EQ(page.run("window.__TARSK__.label"), R"("main")");
    page.run("window.__TARSK__.label = 'hud';");
    EXPECT_EQ(page.run("window.__TARSK__.label"), R"("main")");
}

TEST(BridgeScript, EmitScriptQuotesTheNameAndTarget) {
    EXPECT_EQ(shell::emit_script("a\"b", "[1]", "x\\y"),
              R"(window.__TARSK__ && window.__TARSK__.__emit("a\"b",[1],"x\\y");)");
    EXPECT_EQ(shell::emit_script("e", "{}", std::nullopt), R"(window.__TARSK__ && window.__TARSK__.__emit("e",{},null);)");
}

}  // namespace
