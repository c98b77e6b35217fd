/*
 * Pulls a text into memory through a caller's fill function, stops just past the size limit, and
 * accepts the result only if it is valid UTF-8. The file version opens a regular file and passes
 * its descriptor to the same loop through a small callback. A separate name test compares
 * three-letter extensions.
 */
#include "hands/import/text_read.hpp"

#include <algorithm>
#include <cerrno>

#include <unistd.h>

#include "support/files.hpp"
#include "text/text.hpp"

namespace hands::import {

TextRead read_text(const ReadSome& read, std::uint64_t limit) {
    constexpr std::size_t chunk = 1 << 16;
    std::string text;
    while (text.size() <= limit) {
        // Asking for one byte past the limit tells an exact fit from an overrun: with a limit of
        // 10, a size of 11 means too big.
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(chunk, limit + 1 - text.size()));
        const std::size_t had = text.size();
        text.resize(had + want);
        const std::int64_t got = read(text.data() + had, want);
        if (got < 0)
            return NotRead::unreadable;
        // Drops the unfilled tail, so a short read leaves no zero bytes in the text.
        text.resize(had + static_cast<std::size_t>(got));
        if (got == 0)
            break;
    }
    if (text.size() > limit)
        return NotRead::too_big;
    if (!text::is_valid_utf8(text))
        return NotRead::not_utf8;
    return text;
}

TextRead read_file_text(const std::filesystem::path& path, std::uint64_t limit) {
    auto file = support::files::open_regular_file(path);
    if (!file)
        return NotRead::unreadable;
    return read_text(
        [fd = file->get()](char* buffer, std::size_t size) -> std::int64_t {
            for (;;) {
                const ssize_t got = ::read(fd, buffer, size);
                // A read interrupted by a signal is retried, not reported as a failure.
                if (got >= 0 || errno != EINTR)
                    return got;
            }
        },
        limit);
}

bool has_extension(const std::filesystem::path& path, std::string_view extension) {
    const std::string name = path.filename().native();
    const std::size_t point = name.rfind('.');
    // A leading point marks a hidden file, so ".txt" has no extension.
    if (point == std::string::npos || point == 0)
        return false;
    const std::string_view found = std::string_view(name).substr(point + 1);
    if (found.size() != 3 || extension.size() != 3 || !text::is_valid_utf8(found))
        return false;
    return std::ranges::equal(found, extension, [](char a, char b) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(a) == lower(b);
    });
}

}  // namespace hands::import
