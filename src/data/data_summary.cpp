/*
 * Writes a summary as one JSON object, the hand count first, then the bytes.
 */
#include "data/data_summary.hpp"

#include "json/json.hpp"

namespace data {

std::string to_json(const DataSummary& summary) {
    json::Writer out;
    out.begin_object().key("hands").value(summary.hands).key("bytes").value(summary.bytes).end_object();
    return out.take();
}

}  // namespace data
