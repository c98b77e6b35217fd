// The iPoker XML reader: a document into its element tree, or a refusal.
#include "check.hpp"
#include "hands/partypoker/xml_reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)hands::partypoker::read_xml(fuzz::text_of(data, size));
    return 0;
}
