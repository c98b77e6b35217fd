// The archive reader of the hand import, over an archive held in memory:
// every entry handed on is one the import reads (never a folder, a hidden
// file or a "__MACOSX" part), and every text is UTF-8 within the size limit.
#include <variant>

#include "check.hpp"
#include "hands/import/zip_texts.hpp"
#include "text/text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hands::import;
    std::string_view bytes = fuzz::text_of(data, size);
    (void)is_entry_passed_over(bytes);
    std::size_t handed = 0;
    const ZipReading reading = read_zip_texts(bytes, [&](std::string_view name, TextRead read) {
        ++handed;
        fuzz::check(!is_entry_passed_over(name), "an entry handed on is one the import reads", name);
        if (const auto* text = std::get_if<std::string>(&read)) {
            fuzz::check(text->size() <= largest_text, "an entry's text is within the limit", name);
            fuzz::check(text::is_valid_utf8(*text), "an entry's text is UTF-8", name);
        }
        return true;
    });
    fuzz::check(handed <= most_entries, "at most the archive's limit of entries is handed on");
    if (reading.opening != ZipOpening::read)
        fuzz::check(handed == 0, "an archive that does not open hands nothing on");
    return 0;
}
