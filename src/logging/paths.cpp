#include "logging/paths.hpp"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <vector>

namespace logging {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view user_placeholder = "<user>";
constexpr std::string_view account_placeholder = "<account>";

fs::path home_folder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return home;
    struct passwd entry {};
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr)
        return found->pw_dir;
    return {};
}

// Whether the component is `name` in any letter case (Windows folder names).
bool named(std::string_view component, std::string_view name) {
    return std::ranges::equal(component, name, [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b);
    });
}

// What stands in for the component after `before` and `previous` (the two
// components before it), or nothing when it is shown as it is:
// drive_c/users/NAME is the Windows user; HandHistory/NAME and
// TournSummary/NAME (PokerStars) and accounts/NAME (Winamax) are accounts.
std::string_view placeholder_after(std::string_view before, std::string_view previous) {
    if (named(previous, "users") && named(before, "drive_c"))
        return user_placeholder;
    if (previous == "HandHistory" || previous == "TournSummary" || previous == "accounts")
        return account_placeholder;
    return {};
}

// Whether `path` is `home` or lies under it; `rest` is then what follows.
bool under_home(const fs::path& path, const fs::path& home, fs::path& rest) {
    if (home.empty() || !path.is_absolute())
        return false;
    auto [in_home, in_path] = std::mismatch(home.begin(), home.end(), path.begin(), path.end());
    // A trailing separator leaves an empty last component.
    if (in_home != home.end() && !(std::next(in_home) == home.end() && in_home->empty()))
        return false;
    for (; in_path != path.end(); ++in_path)
        rest /= *in_path;
    return true;
}

}  // namespace

std::string shown_path(const fs::path& path, const fs::path& home) {
    fs::path rest;
    fs::path shown;
    if (under_home(path, home, rest))
        shown = "~";
    else
        rest = path;
    std::string before;
    std::string previous;
    for (const fs::path& part : rest) {
        std::string component = part.string();
        std::string_view placeholder = placeholder_after(before, previous);
        shown /= placeholder.empty() ? component : std::string(placeholder);
        before = std::move(previous);
        previous = std::move(component);
    }
    return shown.string();
}

std::string shown_path(const fs::path& path) {
    return shown_path(path, home_folder());
}

std::string shown_path_in(const fs::path& folder, const fs::path& path) {
    const fs::path home = home_folder();
    const std::string whole = shown_path(path, home);
    const std::string top = shown_path(folder, home);
    if (whole.size() > top.size() + 1 && whole.starts_with(top) && whole[top.size()] == '/')
        return whole.substr(top.size() + 1);
    return path.filename().string();
}

}  // namespace logging
