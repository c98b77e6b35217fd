#include "hands/import/text_read.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "text/text.hpp"

namespace hands::import {

TextRead read_text(const ReadSome& read, std::uint64_t limit) {
    constexpr std::size_t chunk = 1 << 16;
    std::string text;
    while (text.size() <= limit) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(chunk, limit + 1 - text.size()));
        const std::size_t had = text.size();
        text.resize(had + want);
        const std::int64_t got = read(text.data() + had, want);
        if (got < 0)
            return ReadFailure{};
        text.resize(had + static_cast<std::size_t>(got));
        if (got == 0)
            break;
    }
    if (text.size() > limit)
        return TooBig{};
    if (!text::is_valid_utf8(text))
        return ReadFailure{.invalid_data = true};
    return text;
}

TextRead read_file_text(const std::filesystem::path& path, std::uint64_t limit) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        return ReadFailure{};
    return read_text(
        [&](char* buffer, std::size_t size) -> std::int64_t {
            const std::size_t got = std::fread(buffer, 1, size, file.get());
            if (got < size && std::ferror(file.get()))
                return -1;
            return static_cast<std::int64_t>(got);
        },
        limit);
}

bool has_extension(const std::filesystem::path& path, std::string_view extension) {
    const std::string name = path.filename().native();
    const std::size_t point = name.rfind('.');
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
