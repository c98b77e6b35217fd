#include "support/failed.hpp"

#include "logging/log.hpp"

namespace support {

std::string failed(std::string_view what, std::string_view cause, std::string_view target) {
    std::string message = fmt::format("{}: {}", what, cause);
    logging::error(target, message);
    return message;
}

}  // namespace support
