// The updater against a loopback update server: checking the manifest,
// downloading a package with its signature checked, and installing it over
// a copy of a program that then starts again.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/files.hpp"
#include "updater/install.hpp"
#include "updater/signing.hpp"
#include "updater/update_server.hpp"
#include "updater/updater.hpp"

namespace {

namespace fs = std::filesystem;
using updater::testing::SigningKey;
using updater::testing::bytes_of;
using updater::testing::UpdateServer;

// The fixture publishes release 0.8.0 on a loopback server and configures an updater that runs as
// 0.7.4, so by default there is something to find. The tests follow the updater's own path:
// check() yields a release, download() turns it into verified bytes, and install() writes them
// over the configured program. The signature travels in the manifest, so a test that changes it
// publishes again and calls check() anew before downloading. The folder is emptied around each
// test, which lets the install tests count what is left in it.
std::string file_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Updater : public ::testing::Test {
protected:
    void SetUp() override {
        // An earlier run that was cut short may have left files here, and the install tests count
        // the entries.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        server_.set_package("tarsk-hud-0.8.0", package_);
        publish("0.8.0", signer_.sign(package_));
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The URL stays that of the one package whatever the version says, so a test can vary version,
    // signature or extra members alone.
    void publish(std::string_view version, std::string_view signature, std::string_view extra = "") {
        server_.set_manifest(updater::testing::manifest_text(version, server_.package_url("tarsk-hud-0.8.0"),
                                                             signature, updater::platform_key(), extra));
    }

    updater::Config config() const {
        // The program path is only named here. Tests that install put a file there first.
        return updater::Config{server_.endpoint(), signer_.public_key(), "0.7.4", updater::platform_key(),
                               folder_ / "tarsk-hud"};
    }

    updater::Updater made(updater::Config with) const {
        auto built = updater::Updater::build(std::move(with));
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
        // function returns one.
        EXPECT_TRUE(built) << built.error();
        return *built;
    }

    const fs::path folder_ = fs::path(::testing::TempDir()) / "updater";
    // The first four bytes are the ELF magic, without which install() refuses the package as no
    // program; with the filler it is 5004 bytes.
    const std::string package_ = std::string("\x7f" "ELF") + std::string(5000, 'x');
    SigningKey signer_;
    UpdateServer server_;
};

TEST_F(Updater, FindsOnlyANewerRelease) {
    auto found = made(config()).check();
    // There are two layers: the outer one says whether the check worked, the inner one whether it
    // found a newer release.
    ASSERT_TRUE(found) << found.error().text;
    ASSERT_TRUE(*found);
    EXPECT_EQ((*found)->version, "0.8.0");
    EXPECT_EQ((*found)->current_version, "0.7.4");
    EXPECT_EQ((*found)->notes, "Faster HUD");
    EXPECT_EQ((*found)->manifest["pub_date"], "2026-12-01T00:00:00Z");

    // "v0.7.4" equals the running version once its v is skipped, and "0.7.4-rc.1" comes before
    // 0.7.4. "sig" is no signature file, yet check() succeeds: the signature is verified at
    // download.
    for (std::string_view same_or_older : {"0.7.4", "v0.7.4", "0.7.4-rc.1", "0.6.9"}) {
        publish(same_or_older, "sig");
        auto none = made(config()).check();
        ASSERT_TRUE(none) << none.error().text;
        EXPECT_FALSE(*none) << same_or_older;
    }
}

TEST_F(Updater, TellsANotPublishedReleaseFromOtherFailures) {
    server_.set_manifest("", 404);
    EXPECT_TRUE(made(config()).check().error().not_found);
    auto without_address = config();
    without_address.endpoint.clear();
    // An empty address still builds, and its check counts as "not published", just like a 404.
    EXPECT_TRUE(made(without_address).check().error().not_found);

    struct Case {
        std::string body;
        int status;
        std::string error;
    };
    // The doubled "version" member must fail the read rather than let one value win. In the last
    // case the version is unreadable too, but the missing package is what gets reported.
    const Case cases[] = {
        {"{}", 500, "the update server answered 500"},
        {"{not json", 200, "the release manifest does not read"},
        {R"({"version":"0.8.0","platforms":{}})", 200, "the release has no package for " + updater::platform_key()},
        {R"({"version":"0.8.0"})", 200, "the release manifest lists no platforms"},
        {R"({"version":"0.8.0","version":"0.9.0"})", 200, "the release manifest does not read"},
        {R"({"version":"soon","platforms":{}})", 200, "the release has no package"},
    };
    for (const Case& each : cases) {
        server_.set_manifest(each.body, each.status);
        auto failed = made(config()).check();
        ASSERT_FALSE(failed) << each.body;
        EXPECT_FALSE(failed.error().not_found) << each.body;
        // Only the start is compared, so a message may go on with details.
        EXPECT_TRUE(failed.error().text.starts_with(each.error)) << failed.error().text;
    }
    // A server that is not there.
    auto nowhere = config();
    // Nothing is expected to listen on port 1, so the connection itself fails, which must not pass
    // for "no release published".
    nowhere.endpoint = "http://127.0.0.1:1/updates/latest.json";
    EXPECT_FALSE(made(nowhere).check().error().not_found);
}

TEST_F(Updater, RefusesAddressesThatAreNotHttps) {
    auto plain = config();
    // Plain HTTP is refused for this host, while the loopback server's http address builds in the
    // other tests.
    plain.endpoint = "http://updates.example.com/latest.json";
    EXPECT_FALSE(updater::Updater::build(plain));
    auto bad_key = config();
    bad_key.pubkey = "bm90IGEga2V5";
    EXPECT_FALSE(updater::Updater::build(bad_key));

    // The address is changed after a good check, so the refusal has to come from download()
    // itself. The empty callback shows that progress is optional.
    auto release = made(config()).check();
    ASSERT_TRUE(release && *release);
    (*release)->url = "ftp://127.0.0.1/packages/tarsk-hud-0.8.0";
    EXPECT_EQ(made(config()).download(**release, {}).error(), "the address is not an HTTPS address");
}

TEST_F(Updater, DownloadsAPackageSignedByTheKey) {
    for (bool content_length : {true, false}) {
        // With 1000-byte chunks the 5004-byte package arrives in several pieces, so the callback's
        // sizes have to add up.
        server_.send_packages(1000, content_length);
        auto release = made(config()).check();
        ASSERT_TRUE(release && *release);
        std::uint64_t received = 0;
        std::vector<std::optional<std::uint64_t>> totals;
        auto package = made(config()).download(**release, [&](std::uint64_t chunk, std::optional<std::uint64_t> total) {
            received += chunk;
            totals.push_back(total);
        });
        ASSERT_TRUE(package) << package.error();
        EXPECT_EQ(std::string((*package)->begin(), (*package)->end()), package_);
        EXPECT_EQ(received, package_.size());
        // Without Content-Length the total is unknown, and the callback has to be told so rather
        // than given a guess.
        for (auto total : totals)
            EXPECT_EQ(total, content_length ? std::optional<std::uint64_t>(package_.size()) : std::nullopt);
    }
}

TEST_F(Updater, RefusesAPackageSignedByAnotherKey) {
    publish("0.8.0", SigningKey().sign(package_));
    auto release = made(config()).check();
    ASSERT_TRUE(release && *release);
    EXPECT_EQ(made(config()).download(**release, {}).error(), "the package is signed with another key");

    // The manifest now carries a signature by the right key, but over the package without the
    // added bytes.
    server_.set_package("tarsk-hud-0.8.0", package_ + "tampered");
    publish("0.8.0", signer_.sign(package_));
    release = made(config()).check();
    EXPECT_EQ(made(config()).download(**release, {}).error(), "the package's signature does not verify");
}

TEST_F(Updater, InstallsOverTheProgramAndStartsItAgain) {
    // A copy of one program stands for the running application; the package is another.
    const fs::path program = folder_ / "tarsk-hud";
    fs::copy_file("/bin/true", program);
    // echo is a real program whose output shows that the new file, not the old one, was started.
    const std::string echo = file_bytes("/bin/echo");
    server_.set_package("tarsk-hud-0.8.0", echo);
    publish("0.8.0", signer_.sign(echo));
    auto release = made(config()).check();
    ASSERT_TRUE(release && *release);
    auto package = made(config()).download(**release, {});
    ASSERT_TRUE(package) << package.error();

    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    // Check and download come before the fork because the child gets only the forking thread, so
    // no server answers in it.
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        // The exit codes tell the failures apart: 3 when the install fails, 4 when restart()
        // returns, which it does not do on success. _exit keeps the child from running the
        // parent's exit handlers.
        if (!made(config()).install(**package))
            ::_exit(3);
        updater::restart(program, {"started", "again"});
        ::_exit(4);
    }
    ::close(out[1]);
    std::string printed;
    char buffer[256];
    // Reading ends when no writer is left, which is why the parent closed its own write end.
    // Draining the pipe before waitpid means a child with much output cannot block on a full pipe.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(printed, "started again\n");
    EXPECT_EQ(file_bytes(program), echo);
    // The installed file takes the mode of the program it replaced; the downloaded bytes carry
    // none.
    EXPECT_TRUE(fs::status(program).permissions() == fs::status("/bin/true").permissions());
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(Updater, ReplacesNothingItShouldNot) {
    const fs::path program = folder_ / "tarsk-hud";
    fs::copy_file("/bin/true", program);
    const std::string before = file_bytes(program);

    // A script lacks the ELF magic, so it is refused before the program is touched.
    EXPECT_EQ(made(config()).install(bytes_of("#!/bin/sh\necho hi\n")).error(), "the package is not a program for Linux");
    EXPECT_EQ(file_bytes(program), before);

    auto system_copy = config();
    system_copy.program = "/usr/bin/tarsk-hud";
    // package_ begins like an ELF program, so the refusal is about the place and not the content.
    auto refused = made(system_copy).install(bytes_of(package_));
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("package manager"), std::string::npos) << refused.error();
    EXPECT_FALSE(fs::exists("/usr/bin/tarsk-hud"));

    auto missing = config();
    missing.program = folder_ / "gone" / "tarsk-hud";
    EXPECT_FALSE(made(missing).install(bytes_of(package_)));
    // One entry means that the refused installs left no temporary file and did not create the
    // missing "gone" folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

}  // namespace
