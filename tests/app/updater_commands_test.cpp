// The update commands against a loopback update server: what a check finds
// and whether it is required, the package downloaded once per version, the
// progress events, and installing without a check.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/command_fixture.hpp"
#include "app/commands/all.hpp"
#include "app/update_state.hpp"
#include "logging/capture_scope.hpp"
#include "updater/signing.hpp"
#include "updater/update_server.hpp"

namespace {

namespace fs = std::filesystem;
using json::Value;
using updater::testing::SigningKey;
using updater::testing::UpdateServer;

// Compared with whole log messages, so it must match the logged text to the character.
constexpr std::string_view waits_line =
    "This version is below the newest release's minimum: the HUD waits for the update";

// Runs the commands through a dispatcher over a state filled as the updater needs it. Before each
// test the running version is 0.7.4 and a signed 0.8.0 is published, so a test that wants another
// release publishes over it.
class UpdaterCommands : public app::testing::CommandFixture {
protected:
    UpdaterCommands() : CommandFixture("updater-commands") {}

    void SetUp() override {
        CommandFixture::SetUp();
        // The last field is the program file that an install replaces. It does not exist until a
        // test puts one there.
        state_->manage(std::make_shared<updater::Config>(updater::Config{
            server_.endpoint(), signer_.public_key(), "0.7.4", updater::platform_key(), root_ / "tarsk-hud"}));
        state_->emplace<app::PendingUpdate>();
        // The fixture keeps its own pointer to this object, so tests can read the flag that the
        // commands set.
        state_->manage(required_);
        state_->emplace<app::RestartAfterExit>();
        dispatcher_ = std::make_unique<app::Dispatcher>(app::all_commands(), state_, 2);
        publish("0.8.0", std::string(5000, 'a'));
    }

    // Publishes `version` with a package of `bytes`, named after the version.
    void publish(std::string version, std::string bytes, std::string_view extra = "") {
        const std::string name = "tarsk-hud-" + version;
        server_.set_package(name, bytes);
        // The signature covers exactly the bytes served as the package. `extra` is raw JSON text
        // for the manifest and brings its own leading comma.
        server_.set_manifest(updater::testing::manifest_text(version, server_.package_url(name), signer_.sign(bytes),
                                                             updater::platform_key(), extra));
    }

    // The "update-progress" payloads sent so far.
    std::vector<Value> progress_events() const {
        // Collects from the start of the test, so a test with several downloads must set aside the
        // events it has already seen.
        std::vector<Value> payloads;
        for (const auto& sent : shell_->events())
            if (sent.event == "update-progress")
                payloads.push_back(Value::parse(sent.payload_json));
        return payloads;
    }

    static std::size_t lines_saying(const logging::testing_support::CaptureScope& capture, std::string_view text) {
        const auto events = capture.events();
        return static_cast<std::size_t>(std::count_if(events.begin(), events.end(),
                                                      [&](const logging::Event& event) { return event.message == text; }));
    }

    SigningKey signer_;
    UpdateServer server_;
    std::shared_ptr<runtime::SharedState> state_ = std::make_shared<runtime::SharedState>();
    std::shared_ptr<app::UpdateRequired> required_ = std::make_shared<app::UpdateRequired>();
};

TEST_F(UpdaterCommands, ACheckAnswersTheNewerReleaseAndWhetherItIsRequired) {
    EXPECT_EQ(answer_of("check_for_update"),
              (Value{{"version", "0.8.0"}, {"currentVersion", "0.7.4"}, {"notes", "Faster HUD"}, {"required", false}}));
    EXPECT_FALSE(required_->required);

    // Opened after the first check, so just the lines logged from here on are counted.
    logging::testing_support::CaptureScope capture;
    // The running 0.7.4 is below this minimum of 0.7.5, so the same release now becomes required.
    // Two checks follow but one line is expected: the log notes the change, not each check.
    publish("0.8.0", std::string(5000, 'a'), R"(,"minimumVersion":"0.7.5")");
    EXPECT_EQ(answer_of("check_for_update")["required"], true);
    EXPECT_EQ(answer_of("check_for_update")["required"], true);
    EXPECT_TRUE(required_->required);
    EXPECT_EQ(lines_saying(capture, waits_line), 1u);

    // Nothing published any more: null, and the HUD still waits.
    server_.set_manifest("", 404);
    // A 404 is an answer and not an error: the command returns JSON null.
    EXPECT_EQ(answer_of("check_for_update"), Value());
    EXPECT_EQ(lines_saying(capture, "No version is published for updates yet"), 1u);
    EXPECT_TRUE(required_->required);
}

TEST_F(UpdaterCommands, AFailedCheckSaysSoAndLeavesThePendingUpdate) {
    // Stores 0.8.0 as the pending update, which the failed check below must not clear.
    answer_of("check_for_update");
    server_.set_manifest("{broken", 200);
    const std::string error = error_of("check_for_update");
    // Just the start is compared, so the detail after it may vary.
    EXPECT_TRUE(error.starts_with("Could not look for an update: the release manifest does not read")) << error;
    // The found update is still there to download.
    EXPECT_EQ(answer_of("download_update"), Value());
}

TEST_F(UpdaterCommands, APackageIsDownloadedOncePerVersion) {
    answer_of("check_for_update");
    EXPECT_EQ(answer_of("download_update"), Value());
    // The second call succeeds without asking the server again, as the download count shows.
    EXPECT_EQ(answer_of("download_update"), Value());
    EXPECT_EQ(server_.downloads("tarsk-hud-0.8.0"), 1);
    // The same version found again keeps its package.
    answer_of("check_for_update");
    EXPECT_EQ(answer_of("download_update"), Value());
    EXPECT_EQ(server_.downloads("tarsk-hud-0.8.0"), 1);

    // Another version drops it: installing downloads the new one itself.
    publish("0.8.1", std::string(100, 'b'));
    answer_of("check_for_update");
    // No download_update came before this, so the count of 1 is the install's own. The 100 bytes
    // of 'b' are properly signed and get past the signature check, then fail because they are not
    // a program.
    const std::string error = error_of("install_update");
    EXPECT_EQ(server_.downloads("tarsk-hud-0.8.1"), 1);
    EXPECT_EQ(error, "Could not install the update: the package is not a program for Linux");
}

TEST_F(UpdaterCommands, ABadSignatureFailsTheDownload) {
    server_.set_manifest(updater::testing::manifest_text("0.8.0", server_.package_url("tarsk-hud-0.8.0"),
                                                         SigningKey().sign(std::string(5000, 'a')),
                                                         updater::platform_key()));
    answer_of("check_for_update");
    EXPECT_EQ(error_of("download_update"), "Could not download the update: the package is signed with another key");
}

// Both commands refuse when no update is pending; neither runs a check by itself.
TEST_F(UpdaterCommands, NothingToDownloadOrInstallBeforeACheck) {
    EXPECT_EQ(error_of("download_update"),
              "Could not download the update: there is no update to download; look for one first");
    EXPECT_EQ(error_of("install_update"),
              "Could not install the update: there is no update to install; look for one first");
}

TEST_F(UpdaterCommands, ProgressComesAboutOncePerHundredthOrEvery256KiB) {
    struct Case {
        std::size_t size;
        std::size_t chunk;
        bool content_length;
        std::uint64_t step;
    };
    // The step is a hundredth of the size when the length is known: 1000000 / 100 = 10000. For 50
    // bytes that would be 0, so 1 is the least. Without a length it is 256 KiB, or 262144.
    const Case cases[] = {{50, 10, true, 1}, {1000000, 4096, true, 10000}, {1000000, 16384, false, 262144}};
    std::string version = "0.9.0";
    for (const Case& each : cases) {
        // Each round needs a new version, because a package already held for a version is not
        // downloaded again and would send no progress.
        version[0] += 1;  // 1.9.0, 2.9.0, 3.9.0
        server_.send_packages(each.chunk, each.content_length);
        publish(version, std::string(each.size, 'c'));
        answer_of("check_for_update");
        // Marks where this round's events begin; those of earlier rounds are erased below.
        const std::size_t before = progress_events().size();
        EXPECT_EQ(answer_of("download_update"), Value()) << each.size;
        auto events = progress_events();
        events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(before));
        ASSERT_FALSE(events.empty());
        std::uint64_t last = 0;
        for (const Value& event : events) {
            const auto downloaded = event["downloaded"].get<std::uint64_t>();
            EXPECT_EQ(event["total"], each.content_length ? Value(each.size) : Value()) << event.dump();
            // The closing event may come after less than a full step, so reaching the full size is
            // accepted too.
            EXPECT_TRUE(downloaded - last >= each.step || downloaded == each.size) << event.dump();
            last = downloaded;
        }
        if (each.content_length)
            EXPECT_EQ(events.back()["downloaded"], each.size);
        else
            EXPECT_EQ(events.size(), each.size / each.step);
        // A hundred steps, plus one for a closing event that falls between steps.
        EXPECT_LE(events.size(), 101u);
    }
}

TEST_F(UpdaterCommands, InstallingReplacesTheProgramAndAsksForARestart) {
    // Real programs stand for the old and the new version, since an install refuses a package that
    // is not a program for Linux.
    fs::copy_file("/bin/true", root_ / "tarsk-hud");
    std::ifstream echo("/bin/echo", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(echo)), std::istreambuf_iterator<char>());
    publish("0.8.0", bytes);
    answer_of("check_for_update");
    EXPECT_EQ(answer_of("install_update"), Value());
    // The install asks the shell to end with status 0 and leaves the program's path for the
    // restart that follows the exit.
    EXPECT_EQ(shell_->exit_status(), 0);
    EXPECT_EQ(state_->get<app::RestartAfterExit>()->asked(), root_ / "tarsk-hud");
    EXPECT_EQ(fs::file_size(root_ / "tarsk-hud"), bytes.size());
}

}  // namespace
