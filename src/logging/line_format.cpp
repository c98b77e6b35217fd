/*
 * Builds an event's line piece by piece: time, level, target, message, then each field as
 * name=value. Every piece of event text goes through either append_unbroken or quoted, which is
 * what keeps an event on one line; new pieces must do the same.
 */
#include "logging/line_format.hpp"

#include <fmt/format.h>

#include "text/text.hpp"

namespace logging {
namespace {

constexpr std::string_view dim = "\x1b[2m";
constexpr std::string_view italic = "\x1b[3m";
constexpr std::string_view reset = "\x1b[0m";

std::string_view level_colour(Level level) {
    switch (level) {
    case Level::trace: return "\x1b[35m";
    case Level::debug: return "\x1b[34m";
    case Level::info: return "\x1b[32m";
    case Level::warn: return "\x1b[33m";
    case Level::error: return "\x1b[31m";
    }
    return "";
}

// Messages and display values are written as they are, except that the two
// characters that would end the line are spelled out.
void append_unbroken(std::string& out, std::string_view text) {
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
}

// The text after the styled part is written before the reset, so the colon behind a target is
// dimmed with it. It is not escaped, so it must hold no line break.
void append_styled(std::string& out, bool colour, std::string_view style, std::string_view text,
                   std::string_view after = "") {
    if (colour)
        out += style;
    append_unbroken(out, text);
    out += after;
    if (colour)
        out += reset;
}

}  // namespace

std::string format_time(TimePoint time) {
    using namespace std::chrono;
    // Rounds down rather than to nearest, so a time never shows a later microsecond or day than
    // its own. Flooring the day also keeps the clock part from being negative for times before
    // 1970. A remainder of 1500 microseconds is printed as 001500.
    auto micros = floor<microseconds>(time);
    auto day = floor<days>(micros);
    year_month_day date{day};
    hh_mm_ss clock{micros - day};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:06}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count(),
                       clock.subseconds().count());
}

std::string_view level_label(Level level) {
    switch (level) {
    case Level::trace: return "TRACE";
    case Level::debug: return "DEBUG";
    case Level::info: return " INFO";
    case Level::warn: return " WARN";
    case Level::error: return "ERROR";
    }
    // Reached only for a value outside the enumerators; five blanks keep the column width.
    return "     ";
}

// The leading :: is needed because inside this namespace "text" is the field-making function, and
// here also the parameter.
std::string quoted(std::string_view text) { return ::text::debug_quoted(text); }

std::string format_line(const Event& event, TimePoint time, bool colour) {
    std::string line;
    // Only a first guess to save reallocations; fields and colour codes are not counted, and the
    // string grows when they need more.
    line.reserve(64 + event.target.size() + event.message.size());
    append_styled(line, colour, dim, format_time(time));
    line += ' ';
    append_styled(line, colour, level_colour(event.level), level_label(event.level));
    line += ' ';
    append_styled(line, colour, dim, event.target, ":");
    line += ' ';
    append_unbroken(line, event.message);
    for (const Field& field : event.fields) {
        line += ' ';
        append_styled(line, colour, italic, field.name);
        line += '=';
        if (field.is_text)
            line += logging::quoted(field.value);
        else
            append_unbroken(line, field.value);
    }
    return line;
}

}  // namespace logging
