/*
 * Runs a flag store against a real folder and a test server that answers as a test tells it.
 * Opening reads flags.json, makes an id when the file gives no usable one, and then writes the
 * file in its own form; refreshing asks the server and rewrites the file when the flags differ.
 * The tests compare the file's exact text with what the store holds, so indentation and key order
 * count too.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "flags/flag_store.hpp"
#include "ideas/board_server.hpp"
#include "support/files.hpp"

namespace {

namespace fs = std::filesystem;
using ideas::testing::BoardServer;

class FlagStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    // One test takes the write permission away, and remove_all could then not delete what the
    // folder holds, so the owner's rights come back first. The error variable keeps a failed
    // clean-up from throwing.
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(folder, fs::perms::owner_all, ignored);
        fs::remove_all(folder, ignored);
    }
    void put(std::string_view text) { ASSERT_TRUE(support::files::write_synced(folder / "flags.json", text)); }
    std::string file() { return support::files::read_file(folder / "flags.json").value_or("<none>"); }
    std::shared_ptr<flags::FlagStore> open() { return flags::FlagStore::open(folder, server.origin()); }

    const fs::path folder = fs::path(::testing::TempDir()) / "flags-config";
    BoardServer server;
};

bool is_new_id(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST_F(FlagStoreTest, AMissingDamagedOrForeignFileGivesANewIdAndIsWrittenAnew) {
    for (std::string_view content : {"<none>", "{\"installId\":null,\"flags\":{}}",
                                     "{\"installId\":\"a\",\"installId\":\"b\"}", "{\"installId\":\"abc\"} x",
                                     "[\"abc\",{}]", "\xff\xfe", "{\"installId\":\"\",\"flags\":[]}"}) {
        if (content != "<none>")
            put(content);
        else
            fs::remove(folder / "flags.json");
        auto store = open();
        EXPECT_TRUE(is_new_id(store->install_id())) << content;
        EXPECT_EQ(store->get_flags(), json::Value::object()) << content;
        EXPECT_EQ(file(), "{\n  \"installId\": \"" + store->install_id() + "\",\n  \"flags\": {}\n}") << content;
    }
}

TEST_F(FlagStoreTest, TheIdAndFlagsLastAcrossRestarts) {
    // Flags without an id are kept while a new id is made. The written file drops the key "other"
    // and puts "a" before "b", although the input has them the other way round.
    put(R"({"flags":{"b":1,"a":[true,null]},"other":3})");
    auto first = open();
    const std::string id = first->install_id();
    EXPECT_TRUE(is_new_id(id));
    EXPECT_EQ(file(), "{\n  \"installId\": \"" + id +
                          "\",\n  \"flags\": {\n    \"a\": [\n      true,\n      null\n    ],\n    \"b\": 1\n  }\n}");
    auto second = open();
    EXPECT_EQ(second->install_id(), id);
    EXPECT_EQ(second->get_flags(), json::Value::parse(R"({"a":[true,null],"b":1})"));

    // An id of another form is used as it is, and the file is left alone.
    put(R"({"installId":"a b&c","flags":{},"extra":1})");
    auto odd = open();
    EXPECT_EQ(odd->install_id(), "a b&c");
    EXPECT_EQ(file(), R"({"installId":"a b&c","flags":{},"extra":1})");
    // ... and goes into the address encoded.
    EXPECT_EQ(odd->address(), server.origin() + "/flags?id=a%20b%26c&version=0.7.4&os=linux");
}

TEST_F(FlagStoreTest, TheFolderIsMadeAndNoPartialFileStays) {
    const fs::path nested = folder / "not" / "yet";
    auto store = flags::FlagStore::open(nested, server.origin());
    EXPECT_TRUE(fs::exists(nested / "flags.json"));
    server.answer("GET", "/flags", {200, R"({"flags":{"x":1}})"});
    // These new flags make the store write its file a second time, so a leftover of either write
    // would show in the listing below.
    ASSERT_TRUE(store->refresh());
    for (const auto& entry : fs::directory_iterator(nested))
        EXPECT_EQ(entry.path().filename(), "flags.json");
}

TEST_F(FlagStoreTest, AFileThatCannotBeWrittenLeavesTheIdInMemory) {
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    // The permission change does not bind a user such as root, for whom the file would be written
    // after all.
    if (::access(folder.c_str(), W_OK) == 0)
        GTEST_SKIP() << "runs as a user that writes anywhere";
    auto store = open();
    EXPECT_TRUE(is_new_id(store->install_id()));
    EXPECT_FALSE(fs::exists(folder / "flags.json"));
}

TEST_F(FlagStoreTest, RefreshChangesTheFlagsOnlyWhenTheyDiffer) {
    auto store = open();
    struct Case {
        int status;
        std::string body;
        bool changed;
    };
    // The cases run in order on one store, each measured against the flags the earlier ones left.
    // The third repeats the second's flags with the keys in another order, which is no change; the
    // fourth is one, since 1 and 1.0 differ.
    const Case cases[] = {
        {200, R"({"flags":{}})", false},
        {200, R"({"flags":{"b":1,"a":{"y":2,"x":1}},"more":true})", true},
        {200, R"({"flags":{"a":{"x":1,"y":2},"b":1}})", false},
        {200, R"({"flags":{"a":{"x":1,"y":2},"b":1.0}})", true},
        {200, "{}", false},
        {200, "null", false},
        {200, "not json", false},
        {200, R"({"flags":[]})", false},
        {404, R"({"flags":{"c":1}})", false},
        {500, "", false},
    };
    for (const auto& c : cases) {
        server.answer("GET", "/flags", {c.status, c.body});
        const std::string before = file();
        auto changed = store->refresh();
        EXPECT_EQ(changed.has_value(), c.changed) << c.body;
        if (!c.changed) {
            EXPECT_EQ(file(), before) << c.body;
        }
    }
    EXPECT_EQ(json::write(store->get_flags()), R"({"a":{"x":1,"y":2},"b":1.0})");
    EXPECT_EQ(open()->get_flags(), store->get_flags());
    auto asked = server.requests();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0].target, "/flags?id=" + store->install_id() + "&version=0.7.4&os=linux");
}

}  // namespace
