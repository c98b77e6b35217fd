// One element of an iPoker XML document as read_xml builds it: name,
// attributes and children, with the byte offsets that let a caller cut the
// element's exact source out of the document. Names and raw attribute values
// are views into the document text, which must outlive the tree; character
// data and attribute values are decoded only when asked for. A tree is a
// plain value, safe to read from several threads at once.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hands::partypoker {

struct Attribute {
    std::string_view name;
    std::string_view value;  // exactly as written between the quotes, references left in
};

struct Element {
    std::string_view name;
    std::vector<Attribute> attributes;  // in document order; duplicates kept
    std::vector<Element> children;      // in document order
    std::size_t start = 0;              // offset of the "<" that opens the start tag
    std::size_t end = 0;                // offset just past the ">" that ends the element
    std::size_t content_start = 0;      // offset just past the start tag (end for "/>")
    std::string_view content;           // the source between the tags: children, text, comments

    // The first direct child named `name` byte for byte, or null.
    const Element* child(std::string_view name) const;

    // The first attribute named `key`, its references replaced; nothing when
    // it is missing or holds a reference that does not read.
    std::optional<std::string> attribute(std::string_view key) const;

    // The first attribute named `key` exactly as written, or nothing.
    std::optional<std::string_view> raw_attribute(std::string_view key) const;

    // The element's own character data: every run of text outside its
    // children and comments, references replaced, joined in document order,
    // white space kept as written.
    std::string text() const;
};

// The text of the first child of `parent` named `name`, trimmed of white
// space; nothing when there is no such child.
std::optional<std::string> child_text(const Element& parent, std::string_view name);

}  // namespace hands::partypoker
