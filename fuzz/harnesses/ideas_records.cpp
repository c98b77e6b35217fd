// The ideas board's answers: every record an answer is read as. A record
// read is written with every key, and what is written reads back as the
// same record, written the same again.
#include "check.hpp"
#include "ideas/records.hpp"
#include "ideas/system_name.hpp"
#include "json/json.hpp"

namespace {

// Records are compared through their written text, so T needs no equality operator. The first text
// is the reference: anything the reader drops from the input itself goes unnoticed, but a loss
// between the two writes is caught.
template <typename T>
void round_trip(const json::Value& value, std::expected<T, json::Error> (*read)(const json::Value&),
                void (*write)(json::Writer&, const T&), std::string_view name) {
    auto record = read(value);
    if (!record) {
        // A refusal is a normal outcome for arbitrary input, provided it carries a message.
        fuzz::check(!record.error().message.empty(), "a refused record says why", name);
        return;
    }
    json::Writer out;
    write(out, *record);
    const std::string written = out.take();
    auto again = json::parse(written);
    // This has to come before the dereference below; a failed check aborts, so an absent value is
    // never used.
    fuzz::check(again.has_value(), "a written record is JSON", written);
    auto reread = read(*again);
    fuzz::check(reread.has_value(), "a written record reads back", written);
    json::Writer second;
    write(second, *reread);
    fuzz::check(second.take() == written, "a record read back is written the same", written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::text_of(data, size);
    (void)ideas::os_release(text);
    // The os_release call above takes the raw text, so it also runs on input that stops here for
    // not being JSON.
    auto value = json::parse(text, json::Duplicates::refuse);
    if (!value)
        return 0;
    // The same value goes to each reader in turn, and a refusal by one does not keep the others
    // from running.
    round_trip<ideas::Idea>(*value, ideas::read_idea, ideas::write_idea, "idea");
    round_trip<ideas::IdeasPage>(*value, ideas::read_page, ideas::write_page, "page");
    round_trip<std::vector<ideas::IdeaSummary>>(*value, ideas::read_summaries, ideas::write_summaries, "summaries");
    round_trip<ideas::Vote>(*value, ideas::read_vote, ideas::write_vote, "vote");
    round_trip<ideas::Attachment>(*value, ideas::read_attachment, ideas::write_attachment, "attachment");
    round_trip<ideas::IdeasMe>(*value, ideas::read_me, ideas::write_me, "me");
    return 0;
}
