// "flags.json" and the server's flags answer. A record read is written in
// the file's form, which reads back as the same record and is written the
// same again.
#include "check.hpp"
#include "flags/saved.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::text_of(data, size);
    if (auto answer = flags::read_answer(text))
        fuzz::check(answer->is_object(), "the answer's flags are an object");
    auto saved = flags::read_saved(text);
    if (!saved)
        return 0;
    fuzz::check(saved->flags.is_object(), "the flags read are an object");
    const std::string written = flags::write_saved(*saved);
    auto again = flags::read_saved(written);
    fuzz::check(again.has_value(), "a written file reads back", written);
    fuzz::check(again->install_id == saved->install_id && json::equal(again->flags, saved->flags),
                "a written file reads back as the same record", written);
    fuzz::check(flags::write_saved(*again) == written, "a file read back is written the same", written);
    return 0;
}
