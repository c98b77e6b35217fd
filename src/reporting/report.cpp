/*
 * Builds events as JSON in place and reduces them to 64-bit keys that tell one from another.
 * make_report creates the event object, and the setters then add to it in whatever order the
 * caller likes. The three report_key overloads feed one hasher the same sequence of parts for the
 * same content, so a key computed from loose parts equals that of the finished report. A change to
 * the parts or their order in one overload therefore has to be made in the matching one too.
 */
#include "reporting/report.hpp"

#include <chrono>

namespace reporting {

namespace {

// FNV-1a over the parts of a key, each part preceded by whether it is
// present and followed by its length, so that ("ab", "c") and ("a", "bc")
// and an absent and an empty part all differ.
class KeyHasher {
public:
    // An absent part adds the single byte 0. The part "ab" adds 1, 'a', 'b' and then its length as
    // 2 and seven zero bytes, eleven bytes in all.
    void add(std::optional<std::string_view> part) {
        byte(part ? 1 : 0);
        if (!part)
            return;
        for (char c : *part)
            byte(static_cast<unsigned char>(c));
        std::uint64_t size = part->size();
        // Shifting takes the low byte first whatever the machine's byte order: a length of 258
        // gives 2, 1 and six zeros.
        for (int i = 0; i < 8; ++i)
            byte(static_cast<unsigned char>(size >> (8 * i)));
    }
    std::uint64_t value() const { return hash_; }

private:
    void byte(unsigned char b) {
        hash_ ^= b;
        hash_ *= 1099511628211ull;
    }
    std::uint64_t hash_ = 14695981039346656037ull;
};

// The view points into the string held by `object`, so it is valid only while that value lives
// unchanged. A missing key and a value that is not text both give nothing, so a numeric level
// hashes like an absent one.
std::optional<std::string_view> text_at(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object())
        return std::nullopt;
    auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        return std::nullopt;
    return found->get_ref<const std::string&>();
}

// A message may be plain text or an object with "formatted"; both forms with the same text give
// the same key.
std::optional<std::string_view> message_of(const nlohmann::json& event) {
    auto found = event.find("message");
    if (found == event.end())
        return std::nullopt;
    if (found->is_string())
        return found->get_ref<const std::string&>();
    return text_at(*found, "formatted");
}

}  // namespace

std::string_view level_name(Level level) {
    switch (level) {
    case Level::debug:
        return "debug";
    case Level::info:
        return "info";
    case Level::warning:
        return "warning";
    case Level::error:
        return "error";
    case Level::fatal:
        return "fatal";
    }
    return "error";
}

Report make_report(Level level, std::string_view message, std::optional<std::string_view> logger) {
    Report report;
    report.event["level"] = level_name(level);
    report.event["message"] = {{"formatted", message}};
    if (logger)
        report.event["logger"] = *logger;
    return report;
}

void set_fingerprint(Report& report, const std::vector<std::string>& entries) {
    report.event["fingerprint"] = entries;
}

void set_extra(Report& report, std::string_view name, std::string_view value) {
    // Indexing creates the "extra" object on first use; a second call with the same name replaces
    // the value.
    report.event["extra"][std::string(name)] = value;
}

void set_tag(Report& report, std::string_view name, std::string_view value) {
    report.event["tags"][std::string(name)] = value;
}

void add_exception(Report& report, std::string_view type, std::optional<std::string_view> value) {
    nlohmann::json exception = {{"type", type}};
    if (value)
        exception["value"] = *value;
    // The first push turns the missing "values" into an array. Exceptions keep the order they were
    // added in, and report_key depends on that order.
    report.event["exception"]["values"].push_back(std::move(exception));
}

std::uint64_t report_key(const Report& report) {
    const nlohmann::json& event = report.event;
    KeyHasher hasher;
    auto fingerprint = event.find("fingerprint");
    bool own_fingerprint = false;
    // One entry other than the default is enough, and an entry that is not text counts as one. An
    // empty list, or one of default entries alone, falls through to the event's own parts.
    if (fingerprint != event.end() && fingerprint->is_array())
        for (const auto& entry : *fingerprint)
            if (!entry.is_string() || entry.get_ref<const std::string&>() != default_fingerprint)
                own_fingerprint = true;
    if (own_fingerprint) {
        hasher.add("fingerprint");
        for (const auto& entry : *fingerprint)
            hasher.add(entry.is_string() ? std::optional<std::string_view>(entry.get_ref<const std::string&>())
                                         : std::nullopt);
        return hasher.value();
    }
    // The leading word keeps the two kinds of key apart, since a fingerprint key starts with
    // "fingerprint" instead.
    hasher.add("event");
    hasher.add(text_at(event, "level"));
    hasher.add(text_at(event, "logger"));
    hasher.add(message_of(event));
    auto exceptions = event.find("exception");
    if (exceptions != event.end() && exceptions->is_object() && exceptions->contains("values"))
        for (const auto& exception : (*exceptions)["values"]) {
            hasher.add(text_at(exception, "type"));
            hasher.add(text_at(exception, "value"));
        }
    return hasher.value();
}

std::uint64_t report_key(Level level, std::optional<std::string_view> logger, std::string_view message) {
    KeyHasher hasher;
    hasher.add("event");
    hasher.add(level_name(level));
    hasher.add(logger);
    hasher.add(message);
    return hasher.value();
}

// For an empty list or one of default entries alone this would differ from the key of the built
// report, which then hashes the event's parts.
std::uint64_t report_key(const std::vector<std::string>& fingerprint) {
    KeyHasher hasher;
    hasher.add("fingerprint");
    for (const std::string& entry : fingerprint)
        hasher.add(entry);
    return hasher.value();
}

double seconds_now() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

nlohmann::json make_breadcrumb(double timestamp, Level level, std::string_view category, std::string_view message,
                               nlohmann::json data) {
    nlohmann::json crumb = {
        {"timestamp", timestamp}, {"level", level_name(level)}, {"category", category}, {"message", message}};
    if (data.is_object() && !data.empty())
        crumb["data"] = std::move(data);
    return crumb;
}

}  // namespace reporting
