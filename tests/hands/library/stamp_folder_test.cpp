// Listing a hand-history folder: which files count, in which order, and what
// stops the listing.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "folder_files.hpp"
#include "hands/library/stamp_folder.hpp"
#include "logging/capture_scope.hpp"

namespace {

using namespace library_test;
using hands::library::stamp_folder;

// Gives paths relative to the folder, with forward slashes, in the order of the listing, so the
// tests check the order too. A failed listing is recorded as a failure and then yields no names.
std::vector<std::string> listed(const fs::path& folder) {
    auto stamps = stamp_folder(folder);
    EXPECT_TRUE(stamps) << stamps.error().message();
    std::vector<std::string> names;
    for (const auto& stamp : stamps.value_or(std::vector<hands::library::FileStamp>{}))
        names.push_back(stamp.path.lexically_relative(folder).generic_string());
    return names;
}

TEST(StampFolder, KeepsTextFilesInAnyCaseAndPartyPokersXmlOnly) {
    TempFolder folder;
    // "d.txt.bak" ends in another extension, and ".txt" is a bare dot name, which has no extension
    // for std::filesystem. XML files count only below "History/Data/Tables" and
    // "History/Data/Tournaments", so "Data/Tables/z.xml" without "History" is out.
    for (const char* name : {"a.txt", "B.TXT", "c.Txt", "notes.md", "d.txt.bak", ".txt", "y.xml",
                             "History/Data/Tables/t.xml", "History/Data/Tables/u.XML", "History/Data/Tournaments/v.xml",
                             "History/Data/Other/w.xml", "Elsewhere/Data/Tables/x.xml", "Data/Tables/z.xml"})
        write(folder.path() / name, "text");
    // Letter case is ignored for text files but not for XML: "c.Txt" is kept and "u.XML" is not.
    // Sorting does heed case, which puts "B.TXT" and "History" before "a.txt".
    EXPECT_EQ(listed(folder.path()), (std::vector<std::string>{"B.TXT", "History/Data/Tables/t.xml",
                                                               "History/Data/Tournaments/v.xml", "a.txt", "c.Txt"}));
}

TEST(StampFolder, SortsComponentByComponent) {
    TempFolder folder;
    // As whole texts "a-b.txt" < "a.txt" < "a/b.txt"; by components the
    // folder "a" comes before both files.
    for (const char* name : {"a.txt", "a-b.txt", "a/b.txt"})
        write(folder.path() / name, "text");
    // "a" is a prefix of both file names and so sorts first; "a-b.txt" precedes "a.txt" because
    // '-' comes before '.' in ASCII.
    EXPECT_EQ(listed(folder.path()), (std::vector<std::string>{"a/b.txt", "a-b.txt", "a.txt"}));
}

TEST(StampFolder, StampsSizeAndTime) {
    TempFolder folder;
    write(folder.path() / "a.txt", "12345");
    auto stamps = stamp_folder(folder.path());
    ASSERT_TRUE(stamps);
    ASSERT_EQ(stamps->size(), 1u);
    EXPECT_EQ((*stamps)[0].path, folder.path() / "a.txt");
    EXPECT_EQ((*stamps)[0].size, 5u);
    ASSERT_TRUE((*stamps)[0].modified);

    auto before = *stamps;
    // The size stays at 5, so the two listings can differ only in the modification time.
    touch(folder.path() / "a.txt");
    EXPECT_NE(stamp_folder(folder.path()).value(), before);
}

// The file field of the first event, or nothing.
std::string file_field(const logging::Event& event) {
    for (const logging::Field& field : event.fields)
        if (field.name == "file")
            return field.value;
    return {};
}

// Sets HOME for the length of a test.
class HomeAt {
public:
    // Copies the old value, because the pointer from getenv may no longer hold once setenv has
    // run.
    explicit HomeAt(const fs::path& home) {
        if (const char* was = std::getenv("HOME"))
            was_ = was;
        ::setenv("HOME", home.c_str(), 1);
    }
    // Tells a HOME that was unset from one that was empty, and restores either. As a destructor it
    // also runs when an assertion leaves the test early, so later tests in the process see the old
    // value.
    ~HomeAt() {
        if (was_)
            ::setenv("HOME", was_->c_str(), 1);
        else
            ::unsetenv("HOME");
    }
    // A copy would set HOME back a second time, perhaps while the first object is still in use.
    HomeAt(const HomeAt&) = delete;
    HomeAt& operator=(const HomeAt&) = delete;

private:
    std::optional<std::string> was_;
};

// Links that stay inside the user's home folder or the listed folder are
// followed (a linked file under the link's own name), a folder reached again
// through a link is listed once, and a link that leads elsewhere is left out
// with a warning that names it, once.
TEST(StampFolder, LinksInsideTheUsersFilesAreFollowedOnce) {
    TempFolder home;
    TempFolder elsewhere;
    // Declared after `home`, so it is destroyed first and HOME no longer names that folder when
    // `home` goes.
    HomeAt at(home.path());
    const fs::path folder = home.path() / "hands";
    write(folder / "own.txt", "text");
    write(home.path() / "kept" / "hands.txt", "text");
    write(elsewhere.path() / "far.txt", "text");
    fs::create_symlink(home.path() / "kept" / "hands.txt", folder / "link.txt");
    fs::create_directory_symlink(home.path() / "kept", folder / "linked");
    // Leads back to the listed folder itself, so following it without remembering visited folders
    // would never end. Nothing below "loop" is expected in the listing.
    fs::create_directory_symlink(folder, folder / "loop");
    // Listing once applies to folders, not files: "own.txt" and this link to it both appear.
    fs::create_symlink(folder / "own.txt", folder / "again.txt");
    fs::create_symlink(elsewhere.path() / "far.txt", folder / "out.txt");
    fs::create_directory_symlink(elsewhere.path(), folder / "outside");

    logging::testing_support::CaptureScope capture;
    EXPECT_EQ(listed(folder), (std::vector<std::string>{"again.txt", "link.txt", "linked/hands.txt", "own.txt"}));
    // A second listing under the same capture. Since each outside link is expected only once
    // below, a repeated listing must not repeat its warning.
    auto stamps = stamp_folder(folder);
    ASSERT_TRUE(stamps);
    // Entry 1 is "link.txt", and 4 is the length of "text" in its target, so the stamp describes
    // the linked file rather than the link.
    EXPECT_EQ((*stamps)[1].size, 4u);

    std::vector<std::string> named;
    for (const auto& event : capture.events()) {
        EXPECT_EQ(event.message, "Left out a link that leads outside your files");
        named.push_back(file_field(event));
    }
    // Sorted because the check is about which links are named, not the order in which the walk met
    // them.
    std::ranges::sort(named);
    EXPECT_EQ(named, (std::vector<std::string>{"out.txt", "outside"}));
}

TEST(StampFolder, TheStartingFolderMustBeListable) {
    TempFolder folder;
    write(folder.path() / "file.txt", "text");
    auto missing = stamp_folder(folder.path() / "missing");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), std::errc::no_such_file_or_directory);
    auto not_a_folder = stamp_folder(folder.path() / "file.txt");
    ASSERT_FALSE(not_a_folder);
    EXPECT_EQ(not_a_folder.error(), std::errc::not_a_directory);
}

TEST(StampFolder, ASubFolderThatCannotBeListedIsLoggedAndLeftOut) {
    // The superuser can list a folder whatever its permissions, so the failure this test needs
    // would not happen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not stop the superuser";
    TempFolder folder;
    write(folder.path() / "a.txt", "text");
    write(folder.path() / "locked" / "b.txt", "text");
    fs::permissions(folder.path() / "locked", fs::perms::none);
    logging::testing_support::CaptureScope capture;
    auto names = listed(folder.path());
    // Permissions are given back before anything is checked, so the temporary folder can be
    // removed even if an expectation fails.
    fs::permissions(folder.path() / "locked", fs::perms::owner_all);
    EXPECT_EQ(names, std::vector<std::string>{"a.txt"});
    auto events = capture.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].level, logging::Level::warn);
    EXPECT_EQ(events[0].message, "Left out a folder that could not be read: Permission denied");
    // The warning names the folder relative to the listed one, not by its full path.
    EXPECT_EQ(file_field(events[0]), "locked");
}

}  // namespace
