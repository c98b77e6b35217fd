// The version resource reader of Windows programs, over any bytes as the
// program file: it must follow the headers without reading outside the
// file, and a version it gives is digits and dots.
#include <algorithm>

#include "check.hpp"
#include "sites/wine/exe_version.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::text_of(data, size);
    auto version = sites::wine::product_version([&](std::uint64_t offset, std::size_t wanted) -> std::optional<std::string> {
        if (offset > bytes.size() || wanted > bytes.size() - offset)
            return std::nullopt;
        return std::string(bytes.substr(offset, wanted));
    });
    if (version)
        fuzz::check(!version->empty() && std::ranges::all_of(*version, [](char c) { return c == '.' || (c >= '0' && c <= '9'); }),
                    "a version is digits and dots", *version);
    return 0;
}
