/*
 * Looks up children and attributes of a parsed element and builds its text on demand. Names and
 * values are kept as raw views, so escapes are decoded only when a value is asked for, and text
 * without them is copied straight. An element's own text is pieced together from the stretches of
 * content between its children.
 */
#include "hands/partypoker/element.hpp"

#include "hands/partypoker/unescape.hpp"
#include "text/text.hpp"

namespace hands::partypoker {

namespace {

// Appends the text runs of a stretch of content that holds no child: runs
// are decoded, comments skipped. The reader has already checked that every
// run decodes and that nothing but comments starts with "<" here.
void append_runs(std::string_view stretch, std::string& out) {
    // Each pass must consume something. A "<" that opened anything but a comment would give an
    // empty run and the loop would never end, so callers must leave out every child.
    while (!stretch.empty()) {
        if (stretch.starts_with("<!--")) {
            std::size_t close = stretch.find("-->");
            // An unclosed comment swallows the rest of the stretch.
            stretch.remove_prefix(close == std::string_view::npos ? stretch.size() : close + 3);
            continue;
        }
        std::size_t run_end = stretch.find('<');
        std::string_view run = stretch.substr(0, run_end);
        if (run.find('&') == std::string_view::npos)
            out += run;
        else
            out += unescape(run).value_or(std::string());
        stretch.remove_prefix(run.size());
    }
}

}  // namespace

// Only direct children are searched, and the first of several with the same name wins. The pointer
// refers into this element's list, so it must not outlive it.
const Element* Element::child(std::string_view wanted) const {
    for (const Element& candidate : children)
        if (candidate.name == wanted)
            return &candidate;
    return nullptr;
}

// Nothing can mean either that the attribute is absent or that its value does not decode; the raw
// lookup tells the two apart.
std::optional<std::string> Element::attribute(std::string_view key) const {
    std::optional<std::string_view> raw = raw_attribute(key);
    if (!raw)
        return std::nullopt;
    if (raw->find('&') == std::string_view::npos)
        return std::string(*raw);
    return unescape(*raw);
}

std::optional<std::string_view> Element::raw_attribute(std::string_view key) const {
    for (const Attribute& candidate : attributes)
        if (candidate.name == key)
            return candidate.value;
    return std::nullopt;
}

std::string Element::text() const {
    if (children.empty() && content.find_first_of("<&") == std::string_view::npos)
        return std::string(content);
    std::string out;
    out.reserve(content.size());
    std::size_t at = 0;
    for (const Element& child : children) {
        // Child offsets count from the same origin as the content's start, so subtracting gives
        // positions within the content. With content at 100 and a child from 105 to 120, the first
        // stretch is the first 5 characters and reading resumes at 20. This relies on children
        // being in text order without overlap.
        std::size_t child_at = child.start - content_start;
        append_runs(content.substr(at, child_at - at), out);
        at = child.end - content_start;
    }
    append_runs(content.substr(at), out);
    return out;
}

// A missing child gives nothing, while one that is present but blank gives an empty string.
std::optional<std::string> child_text(const Element& parent, std::string_view name) {
    const Element* child = parent.child(name);
    if (!child)
        return std::nullopt;
    std::string whole = child->text();
    std::string_view trimmed = text::trim(whole);
    // Trimming only shortens, so an equal size means nothing was removed and the string can be
    // returned without a second copy.
    if (trimmed.size() == whole.size())
        return whole;
    return std::string(trimmed);
}

}  // namespace hands::partypoker
