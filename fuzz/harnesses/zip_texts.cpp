// The archive reader of the hand import, over an archive held in memory:
// every entry handed on is one the import takes (never a folder, a hidden
// file or a "__MACOSX" part) or one it names as damaged, every text is UTF-8
// within the size limit, the texts together stay within the archive's limit,
// and a stop asked part way is heeded at once.
#include <variant>

#include "check.hpp"
#include "hands/import/zip_texts.hpp"
#include "text/text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hands::import;
    std::string_view bytes = fuzz::text_of(data, size);
    (void)entry_kind(bytes);
    // The input's first byte, when odd, stops the reading after that many asks.
    const std::size_t stop_after = size > 0 && (data[0] & 1) ? data[0] : 0;
    std::size_t asked = 0;
    bool stopped = false;
    std::size_t handed = 0;
    std::uint64_t text_bytes = 0;
    const ZipReading reading = read_zip_texts(
        bytes,
        [&](std::string_view name, TextRead read) {
            fuzz::check(!stopped, "nothing is handed on once the reading was stopped", name);
            ++handed;
            fuzz::check(entry_kind(name) != EntryKind::passed_over || read == TextRead(NotRead::damaged),
                        "an entry handed on is one the import takes", name);
            if (const auto* text = std::get_if<std::string>(&read)) {
                fuzz::check(text->size() <= largest_text, "an entry's text is within the limit", name);
                fuzz::check(text::is_valid_utf8(*text), "an entry's text is UTF-8", name);
                text_bytes += text->size();
            }
            return true;
        },
        [&] { return stopped = stop_after > 0 && ++asked > stop_after; });
    fuzz::check(handed <= most_entries, "at most the archive's limit of entries is handed on");
    fuzz::check(text_bytes <= largest_archive_text + largest_text, "the texts stay within the archive's limit");
    fuzz::check(reading.stopped == stopped, "the reading says it was stopped exactly when it was");
    if (reading.opening != ZipOpening::read)
        fuzz::check(handed == 0, "an archive that does not open hands nothing on");
    return 0;
}
