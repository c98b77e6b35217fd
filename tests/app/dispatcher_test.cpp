/*
 * Checks command dispatch from call to answer. A call holds a command name, a window label, JSON
 * arguments and an optional raw body; the dispatcher finds the name in its table, runs the handler
 * and passes an Outcome, JSON text or an error string, to the callback. One fixture runs the real
 * log_from_frontend command and watches the log through a capturing sink, while the other uses a
 * small table built here. Sync answers are read straight after dispatch returns, async ones
 * through a promise or a counter that the test waits on.
 */
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/commands/all.hpp"
#include "app/args.hpp"
#include "app/dispatcher.hpp"
#include "logging/log.hpp"

namespace {

using json::Value;

// The flag is kept apart from the outcome because a default Outcome can't show whether the
// callback ran.
struct Answered {
    bool called = false;
    app::Outcome outcome;
};

// Dispatches a sync call and returns what it answered.
Answered dispatch_now(app::Dispatcher& dispatcher, app::Call call) {
    Answered answered;
    // The callback writes to a local by reference, so this helper suits only commands registered
    // as sync: an async answer could arrive after the local is gone.
    const bool known = dispatcher.dispatch(std::move(call), [&](app::Outcome outcome) {
        answered.called = true;
        answered.outcome = std::move(outcome);
    });
    EXPECT_TRUE(known);
    return answered;
}

// Sinks are registered with the logging module and not with the dispatcher, so the capture has to
// be added before a test and removed after it, or it would go on receiving events from later
// tests.
class LogFromFrontend : public ::testing::Test {
protected:
    void SetUp() override { logging::add_sink(capture_); }
    void TearDown() override { logging::remove_sink(capture_); }

    app::Outcome call(Value args) {
        auto answered = dispatch_now(dispatcher_, {"log_from_frontend", "main", std::move(args), std::nullopt});
        EXPECT_TRUE(answered.called) << "a sync command answers inside dispatch";
        return answered.outcome;
    }

    std::vector<logging::Event> frontend_events() const {
        std::vector<logging::Event> events;
        // The sink isn't limited to one target, so filtering here keeps events logged by other
        // parts out of the counts.
        for (auto& event : capture_->events())
            if (event.target == logging::frontend_target)
                events.push_back(event);
        return events;
    }

    std::shared_ptr<logging::Capture> capture_ = std::make_shared<logging::Capture>();
    app::Dispatcher dispatcher_{app::all_commands(), std::make_shared<runtime::SharedState>(), 1};
};

TEST_F(LogFromFrontend, WritesOneFrontendEventAndAnswersNull) {
    auto outcome = call({{"level", "warning"}, {"what", "Could not load settings"}, {"detail", "TypeError: x"}});
    ASSERT_TRUE(outcome.has_value()) << outcome.error();
    // A successful outcome is serialized JSON, so a command with nothing to return yields the four
    // characters null and not an empty string.
    EXPECT_EQ(*outcome, "null");
    auto events = frontend_events();
    ASSERT_EQ(events.size(), 1u);
    // The page's word "warning" maps to Level::warn; "error" is the other word the command
    // accepts.
    EXPECT_EQ(events[0].level, logging::Level::warn);
    EXPECT_EQ(events[0].message, "Could not load settings");
    ASSERT_EQ(events[0].fields.size(), 1u);
    EXPECT_EQ(events[0].fields[0].name, "detail");
    EXPECT_EQ(events[0].fields[0].value, "TypeError: x");
}

TEST_F(LogFromFrontend, ArgumentErrorsAreExactAndLogNothing) {
    const std::string prefix_level = "invalid args `level` for command `log_from_frontend`: ";
    struct Case {
        const char* name;
        Value args;
        std::string error;
    };
    // Arguments are read in the order level, what, detail, and the first failure ends the command.
    // With {"level": "Error"} two keys are missing as well, yet the error is about the variant,
    // which shows that level is fully decoded before what is looked up and that its match is
    // case-sensitive. An array gives the same missing-key error as an empty object. For wrong
    // types the expected tail is taken from json::as_string itself, so these cases pin the
    // wrapping and not the decoder's wording.
    const std::vector<Case> cases = {
        {"empty object", Value::object(), prefix_level + "command log_from_frontend missing required key level"},
        {"not an object", Value::array({1, 2}), prefix_level + "command log_from_frontend missing required key level"},
        {"unknown level", {{"level", "info"}, {"what", "w"}, {"detail", "d"}},
         prefix_level + "unknown variant `info`, expected `error` or `warning`"},
        {"level checked first", {{"level", "Error"}},
         prefix_level + "unknown variant `Error`, expected `error` or `warning`"},
        {"what missing", {{"level", "error"}, {"detail", "d"}},
         "invalid args `what` for command `log_from_frontend`: command log_from_frontend missing required key what"},
        {"detail null", {{"level", "error"}, {"what", "w"}, {"detail", nullptr}},
         "invalid args `detail` for command `log_from_frontend`: " + json::as_string(Value(nullptr)).error().text()},
        {"what a number", {{"level", "error"}, {"what", 5}, {"detail", "d"}},
         "invalid args `what` for command `log_from_frontend`: " + json::as_string(Value(5)).error().text()},
    };
    for (const auto& c : cases) {
        auto outcome = call(c.args);
        ASSERT_FALSE(outcome.has_value()) << c.name;
        EXPECT_EQ(outcome.error(), c.error) << c.name;
    }
    // One capture serves the whole loop, so a single check at the end covers every case: a bad
    // detail must fail before anything is written, even when level and what were valid.
    EXPECT_TRUE(frontend_events().empty());
}

TEST_F(LogFromFrontend, RawBodyCallFailsOnTheFirstKey) {
    // The arguments are an empty object here too, but with a raw body present the error speaks of
    // a bytes payload instead of a missing key.
    app::RawBody raw{"\x01\x02", {{"x-file-name", "a.txt"}}};
    auto answered = dispatch_now(dispatcher_, {"log_from_frontend", "main", Value::object(), raw});
    ASSERT_FALSE(answered.outcome.has_value());
    EXPECT_EQ(answered.outcome.error(),
              "invalid args `level` for command `log_from_frontend`: command log_from_frontend expected a value for "
              "key level but the IPC call used a bytes payload");
    EXPECT_TRUE(frontend_events().empty());
}

// A stand-in for a module's state record.
struct Counter {
    // The counter test expects this default back as the JSON text 41.
    int value = 41;
};

// Builds one command for each behaviour under test: required and optional arguments, state lookup,
// prewritten JSON, a throwing handler and the thread a handler runs on. TRY ends a handler early
// with the error, which then becomes the call's answer.
std::shared_ptr<app::CommandTable> test_commands() {
    auto table = std::make_shared<app::CommandTable>();
    table->add("get_hand", app::Mode::async, [](const Value& args, const app::Context& context) -> app::Result {
        auto id = TRY(app::arg(args, context, "id", json::as_u64));
        return Value{{"id", id}, {"window", std::string(context.window())}};
    });
    table->add("set_hero_seat", app::Mode::sync, [](const Value& args, const app::Context& context) -> app::Result {
        auto size = TRY(app::arg(args, context, "tableSize", json::as_u64));
        auto seat = TRY(app::optional_arg(args, context, "seat", json::as_u64));
        // Both branches are wrapped in Value because a conditional needs one common type; an
        // absent seat thus becomes JSON null.
        return Value{{"size", size}, {"seat", seat ? Value(*seat) : Value(nullptr)}};
    });
    table->add("counter", app::Mode::sync, [](const Value&, const app::Context& context) -> app::Result {
        auto counter = TRY(context.state<Counter>("counter"));
        return Value(counter->value);
    });
    table->add("written", app::Mode::sync, [](const Value&, const app::Context&) -> app::Result {
        // The keys are deliberately out of alphabetical order, so that parsing and writing the
        // text again would show.
        return app::Answer::json_text(R"({"z":1,"a":2})");
    });
    table->add("throws", app::Mode::sync, [](const Value&, const app::Context&) -> app::Result {
        throw std::runtime_error("boom");
    });
    table->add("where", app::Mode::async, [](const Value&, const app::Context&) -> app::Result {
        // A thread id has no JSON form, so its hash is returned for the test to compare with its
        // own.
        return Value(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    });
    return table;
}

class Dispatching : public ::testing::Test {
protected:
    // Dispatches an async call and waits for its answer.
    app::Outcome call_and_wait(std::string command, Value args) {
        std::promise<app::Outcome> answer;
        // The future must be taken before the promise is moved from, since a moved-from promise
        // has no shared state left.
        auto future = answer.get_future();
        // A std::promise can't be copied; shared ownership lets the callback be copied and keeps
        // the promise alive for as long as a copy of it exists.
        auto promise = std::make_shared<std::promise<app::Outcome>>(std::move(answer));
        EXPECT_TRUE(dispatcher_.dispatch({std::move(command), "replay", std::move(args), std::nullopt},
                                         [promise](app::Outcome outcome) { promise->set_value(std::move(outcome)); }));
        // Blocks until the callback has run, so the command must be in the table: for an unknown
        // name no answer comes.
        return future.get();
    }

    // Declared before the dispatcher because members are initialized in declaration order and the
    // dispatcher is built from this pointer. Tests keep it to add state later.
    std::shared_ptr<runtime::SharedState> state_ = std::make_shared<runtime::SharedState>();
    app::Dispatcher dispatcher_{test_commands(), state_, 2};
};

TEST_F(Dispatching, UnknownNamesAreLeftToTheCallerUnanswered) {
    // Names must match exactly: wrong case, a trailing space, a shortened name, an empty name and
    // an extra letter all make dispatch return false without calling the callback.
    for (const char* name : {"Get_hand", "get_hand ", "get_han", "", "counterx"}) {
        bool answered = false;
        EXPECT_FALSE(dispatcher_.dispatch({name, "main", Value::object(), std::nullopt},
                                          [&](app::Outcome) { answered = true; }))
            << name;
        EXPECT_FALSE(answered) << name;
    }
}

TEST_F(Dispatching, AsyncCommandReadsItsArgumentsOnAWorker) {
    // The extra key "unknown" is ignored rather than rejected, and the window label comes from the
    // call, not from the arguments.
    auto outcome = call_and_wait("get_hand", {{"id", 12}, {"unknown", true}});
    ASSERT_TRUE(outcome.has_value()) << outcome.error();
    EXPECT_EQ(*outcome, R"({"id":12,"window":"replay"})");

    EXPECT_EQ(call_and_wait("get_hand", Value::object()).error(),
              "invalid args `id` for command `get_hand`: command get_hand missing required key id");
    // The string "12" is not converted to a number.
    EXPECT_EQ(call_and_wait("get_hand", {{"id", "12"}}).error(),
              "invalid args `id` for command `get_hand`: " + json::as_u64(Value("12")).error().text());

    auto worker = call_and_wait("where", Value::object());
    ASSERT_TRUE(worker.has_value());
    // The outcome is text, so this thread's hash is dumped to JSON before comparing; a difference
    // means the handler ran on another thread.
    EXPECT_NE(*worker, Value(std::hash<std::thread::id>{}(std::this_thread::get_id())).dump());
}

TEST_F(Dispatching, ManyAsyncCallsAreEachAnsweredOnce) {
    constexpr int calls = 20;
    // Atomic because callbacks may run on several threads at once.
    std::atomic<int> answered{0};
    std::promise<void> all;
    for (int i = 0; i < calls; ++i)
        dispatcher_.dispatch({"get_hand", "main", {{"id", i}}, std::nullopt}, [&](app::Outcome outcome) {
            EXPECT_TRUE(outcome.has_value());
            // Atomic increments give distinct results, so one callback alone sees 20 and fulfils
            // the promise; a second set_value would throw.
            if (++answered == calls)
                all.set_value();
        });
    // Waiting here also keeps the locals that the callbacks hold by reference alive until the last
    // call has been counted.
    all.get_future().wait();
    EXPECT_EQ(answered.load(), calls);
}

TEST_F(Dispatching, OptionalArgumentsMayBeAbsentOrNull) {
    auto run = [&](Value args) { return dispatch_now(dispatcher_, {"set_hero_seat", "main", args, std::nullopt}).outcome; };
    // Absent and null seats give the same answer. The handler lists size first, but the object is
    // written with its keys sorted, so seat leads.
    EXPECT_EQ(run({{"tableSize", 6}}).value(), R"({"seat":null,"size":6})");
    EXPECT_EQ(run({{"tableSize", 6}, {"seat", nullptr}}).value(), R"({"seat":null,"size":6})");
    EXPECT_EQ(run({{"tableSize", 6}, {"seat", 3}}).value(), R"({"seat":3,"size":6})");
    EXPECT_EQ(run({{"seat", 3}}).error(),
              "invalid args `tableSize` for command `set_hero_seat`: command set_hero_seat missing required key "
              "tableSize");
}

TEST_F(Dispatching, StateIsLookedUpByTypeWhenTheCommandRuns) {
    // The error names both the field passed to context.state and the command that asked for it.
    EXPECT_EQ(dispatch_now(dispatcher_, {"counter", "main", Value::object(), std::nullopt}).outcome.error(),
              "state not managed for field `counter` on command `counter`. You must call `.manage()` before using "
              "this command");
    // State is added after the dispatcher was built and has already run the command once, so the
    // second call succeeds only if the lookup happens on each run.
    state_->manage(std::make_shared<Counter>());
    EXPECT_EQ(dispatch_now(dispatcher_, {"counter", "main", Value::object(), std::nullopt}).outcome.value(), "41");
}

TEST_F(Dispatching, PrewrittenJsonIsSentAsWritten) {
    EXPECT_EQ(dispatch_now(dispatcher_, {"written", "main", Value::object(), std::nullopt}).outcome.value(),
              R"({"z":1,"a":2})");
}

TEST_F(Dispatching, AnEscapedExceptionBecomesAnErrorAnswer) {
    auto capture = std::make_shared<logging::Capture>();
    logging::add_sink(capture);
    auto outcome = dispatch_now(dispatcher_, {"throws", "main", Value::object(), std::nullopt}).outcome;
    // Removed before the checks, because a failing ASSERT returns from the test and would leave
    // the sink registered.
    logging::remove_sink(capture);
    EXPECT_EQ(outcome.error(), "Could not run the command throws: boom");
    // Events are not filtered by target here, so the failure must be logged exactly once and
    // nothing else with it.
    ASSERT_EQ(capture->events().size(), 1u);
    EXPECT_EQ(capture->events()[0].level, logging::Level::error);
}

TEST(CommandTable, KeepsTheFirstCommandOfAName) {
    app::CommandTable table;
    EXPECT_TRUE(table.add("x", app::Mode::sync, [](const Value&, const app::Context&) -> app::Result { return Value(1); }));
    EXPECT_FALSE(table.add("x", app::Mode::async, [](const Value&, const app::Context&) -> app::Result { return Value(2); }));
    ASSERT_NE(table.find("x"), nullptr);
    // The rejected duplicate was async, so finding sync shows that the first entry was not
    // overwritten.
    EXPECT_EQ(table.find("x")->mode, app::Mode::sync);
    EXPECT_EQ(table.find("X"), nullptr);
}

}  // namespace
