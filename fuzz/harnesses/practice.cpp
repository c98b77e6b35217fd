// The practice hand records: a stored spot text read as the store reads it, and
// the same bytes read as a whole hand as the restore command receives it. A
// spot that passes the store's check is written in its stored form and must
// read back to the same text; the time check takes any text.
#include <nlohmann/json.hpp>

#include "check.hpp"
#include "db/practice/practice.hpp"
#include "json/json.hpp"

namespace {

void written_spot_reads_back(const db::practice::PracticeSpot& spot) {
    if (db::practice::check(spot))
        return;  // refused: never stored
    const std::string written = db::practice::spot_json(spot);
    auto parsed = json::parse(written);
    if (!parsed)
        fuzz::fail("a written spot parses", parsed.error().text() + "\n" + written);
    auto again = db::practice::read_spot(*parsed);
    if (!again)
        fuzz::fail("a written spot reads", again.error().text() + "\n" + written);
    fuzz::check(!db::practice::check(*again), "a written spot passes the check again", written);
    fuzz::check(db::practice::spot_json(*again) == written, "a written spot reads as the same spot", written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::text_of(data, size);
    (void)db::practice::is_saved_at(text);
    auto value = json::parse(text);
    if (!value)
        return 0;
    if (auto spot = db::practice::read_spot(*value))
        written_spot_reads_back(*spot);
    if (auto hand = db::practice::read_hand(*value)) {
        (void)db::practice::is_saved_at(hand->saved_at);
        written_spot_reads_back(hand->spot);
    }
    if (value->is_array())
        for (const json::Value& element : *value)
            (void)db::practice::read_seat(element);
    return 0;
}
