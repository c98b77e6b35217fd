// The name a page proposes for a file it hands over, as it arrives in the
// request header: whatever the bytes, the cleaned name is a safe file name
// with a known extension, and cleaning a name of at most 120 characters again changes nothing.
#include <algorithm>

#include "check.hpp"
#include "share/shared_file_name.hpp"
#include "text/text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view header = fuzz::text_of(data, size);
    for (const std::string& proposed : {share::proposed_name(header), std::string(header)}) {
        const std::string name = share::shared_file_name(proposed);
        fuzz::check(text::is_valid_utf8(name), "the name is UTF-8", name);
        const std::size_t length = text::count_scalars(name);
        fuzz::check(length >= 5 && length <= 124, "the name is 5 to 124 characters long", name);
        fuzz::check(name.find('/') == std::string::npos && name.find('\0') == std::string::npos, "no separator", name);
        fuzz::check(name.front() != '.' && name.front() != '-', "no leading dot or hyphen", name);
        const std::string extension = text::lower(name.substr(name.rfind('.') + 1));
        fuzz::check(extension == "txt" || extension == "csv" || extension == "png" || extension == "mp4",
                    "a known extension", name);
        // Past 120 characters the cut may take part of the added ".txt" again.
        if (length <= 120)
            fuzz::check(share::shared_file_name(name) == name, "a clean name stays as it is", name);
    }
    return 0;
}
