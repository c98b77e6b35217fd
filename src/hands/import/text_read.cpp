#include "hands/import/text_read.hpp"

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

}  // namespace hands::import
