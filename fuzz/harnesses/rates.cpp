// The exchange-rate readers: the cache file and the bank's CSV answer, over
// the same bytes. A table read holds only real days and usable rates, and
// its cache text reads back as the same table.
#include <cmath>

#include "check.hpp"
#include "rates/rates.hpp"

namespace {

void check_table(const rates::Rates& table, std::string_view reader) {
    for (const auto& [day, values] : table.days) {
        fuzz::check(rates::is_day(day), "a day kept is a real day", day);
        for (double value : values)
            fuzz::check(std::isfinite(value) && value > 0, "a rate kept is finite and above zero", reader);
    }
    const std::string written = table.to_file();
    std::size_t malformed = 0;
    const rates::Rates again = rates::Rates::from_file(written, &malformed);
    fuzz::check(malformed == 0, "a written cache holds no malformed day", written);
    fuzz::check(again == table, "a written cache reads back as the same table", written);
    fuzz::check(again.to_file() == written, "a cache read back is written the same", written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzz::text_of(data, size);
    check_table(rates::Rates::from_file(text), "cache file");
    std::size_t malformed = 0;
    auto answer = rates::Rates::from_ecb(text, &malformed);
    if (answer) {
        fuzz::check(!answer->empty(), "an answer read yields a day");
        check_table(*answer, "bank answer");
    } else {
        fuzz::check(!answer.error().empty(), "a refused answer says why");
    }
    (void)rates::is_day(text);
    return 0;
}
