/*
 * Recurses through arrays and objects by reference, so nested strings are rewritten where they
 * stand and the tree keeps its shape.
 */
#include "reporting/scrub_strings.hpp"

#include "reporting/scrub/scrub.hpp"

namespace reporting {

void scrub_strings(nlohmann::json& value, std::optional<std::string_view> home) {
    if (value.is_string()) {
        value = scrub::scrub(value.get_ref<const std::string&>(), home);
    } else if (value.is_array() || value.is_object()) {
        for (auto& item : value)
            scrub_strings(item, home);
    }
}

}  // namespace reporting
