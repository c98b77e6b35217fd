/*
 * Reads a document into a tree of Elements by recursive descent: read_xml makes a Reader,
 * read_document runs the prolog, the root and whatever trails it, and element calls start_tag and
 * content, which calls element again for a child. They share one text and one offset, and each
 * step takes up where the last one left it. A step that fails returns a Fault, which is handed up
 * through the callers until read_xml turns it into a ParseError. Names, attribute values and
 * contents are views into the text, so the text must outlive the tree.
 */
#include "hands/partypoker/xml_reader.hpp"

#include <utility>

#include "hands/partypoker/refusal.hpp"
#include "hands/partypoker/refusals.hpp"
#include "hands/partypoker/unescape.hpp"
#include "support/try.hpp"
#include "text/text.hpp"

namespace hands::partypoker {

namespace {

constexpr char32_t byte_order_mark = U'\uFEFF';

// Where reading stopped and why; made into a ParseError only once, at the end.
struct Fault {
    std::size_t offset;
    std::string_view reason;
};

bool is_ascii_name_byte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == ':' || c == '.';
}

// The reading state of one document: the text and the offset where reading
// continues, which only moves forward.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    std::size_t position() const { return position_; }
    std::string_view rest() const { return text_.substr(position_); }

    // Moves past white space and byte-order marks.
    void skip_whitespace() { skip_spaces(true); }

    // Moves past the first occurrence of `terminator`, searched from the
    // current position; the file ends too soon when there is none.
    std::expected<void, Fault> skip_past(std::string_view terminator) {
        // The offset stays put on failure, so the fault points at the start of the unclosed
        // comment or instruction.
        std::size_t found = text_.find(terminator, position_);
        if (found == std::string_view::npos)
            return std::unexpected(Fault{position_, refusals::ends_too_soon});
        position_ = found + terminator.size();
        return {};
    }

    // Skips white space, processing instructions and comments.
    std::expected<void, Fault> skip_prolog() {
        while (true) {
            skip_whitespace();
            if (rest().starts_with("<?"))
                TRY(skip_past("?>"));
            else if (rest().starts_with("<!--"))
                TRY(skip_past("-->"));
            else
                return {};
        }
    }

    // The longest run of name characters at the current position.
    std::expected<std::string_view, Fault> name() {
        // A digit, "-" or "." may also begin a name, as there is no separate rule for the first
        // character.
        std::size_t begin = position_;
        std::size_t at = position_;
        while (at < text_.size()) {
            auto byte = static_cast<unsigned char>(text_[at]);
            if (byte < 0x80) {
                if (!is_ascii_name_byte(byte))
                    break;
                ++at;
                continue;
            }
            // next_scalar moves its offset argument, so it works on a copy; "at" advances only
            // once the character is known to belong to the name.
            std::size_t next = at;
            std::optional<char32_t> c = text::next_scalar(text_, next);
            if (!c || !text::is_alphanumeric(*c))
                break;
            at = next;
        }
        if (at == begin)
            return std::unexpected(Fault{begin, refusals::name_does_not_read});
        position_ = at;
        return text_.substr(begin, at - begin);
    }

    // Reads one element, with its children, starting at the current position.
    std::expected<Element, Fault> element(unsigned depth) {
        if (!rest().starts_with('<'))
            return std::unexpected(Fault{position_, refusals::text_where_element});
        // element and content call each other once per level, so this check bounds the recursion:
        // the root comes in as 1, its children as 2, and an element at 257 is refused before its
        // name is read.
        if (depth > max_xml_depth)
            return std::unexpected(Fault{position_, refusals::nested_too_deep});
        Element element;
        element.start = position_;
        ++position_;
        element.name = TRY(name());
        // A self-closed element has its end and empty content set by start_tag, so content, which
        // would look for an end tag, must not run.
        if (TRY(start_tag(element)))
            TRY(content(element, depth));
        return element;
    }

private:
    void skip_spaces(bool byte_order_marks) {
        while (position_ < text_.size()) {
            auto byte = static_cast<unsigned char>(text_[position_]);
            if (byte < 0x80) {
                if (byte != ' ' && (byte < '\t' || byte > '\r'))
                    return;
                ++position_;
                continue;
            }
            std::size_t next = position_;
            std::optional<char32_t> c = text::next_scalar(text_, next);
            if (!c || !(text::is_white_space(*c) || (byte_order_marks && *c == byte_order_mark)))
                return;
            position_ = next;
        }
    }

    // Reads the attributes up to ">" or "/>"; whether content follows.
    std::expected<bool, Fault> start_tag(Element& element) {
        while (true) {
            skip_whitespace();
            if (rest().starts_with("/>")) {
                position_ += 2;
                // The empty content still points into the text: <a b="1"/> at offset 0 gets
                // content_start and end 10 and a view of length 0.
                element.end = element.content_start = position_;
                element.content = text_.substr(position_, 0);
                return false;
            }
            if (rest().starts_with('>')) {
                ++position_;
                return true;
            }
            std::string_view attribute_name = TRY(name());
            skip_whitespace();
            if (!rest().starts_with('='))
                return std::unexpected(Fault{position_, refusals::attribute_does_not_read});
            std::size_t equals = position_;
            ++position_;
            // Byte-order marks are let by before the equals sign but not between it and the quote.
            skip_spaces(false);
            if (!rest().starts_with('"') && !rest().starts_with('\''))
                return std::unexpected(Fault{equals, refusals::attribute_does_not_read});
            char quote = text_[position_];
            // The value runs to the next quote of the same kind, so the other kind may stand
            // inside it; it is stored raw, with its references neither replaced nor checked here.
            std::size_t value_start = ++position_;
            std::size_t close = text_.find(quote, value_start);
            if (close == std::string_view::npos)
                return std::unexpected(Fault{value_start, refusals::ends_too_soon});
            element.attributes.push_back({attribute_name, text_.substr(value_start, close - value_start)});
            position_ = close + 1;
        }
    }

    // Reads children, text and comments up to the element's own end tag.
    std::expected<void, Fault> content(Element& element, unsigned depth) {
        element.content_start = position_;
        while (true) {
            if (position_ >= text_.size())
                return std::unexpected(Fault{text_.size(), refusals::ends_too_soon});
            std::string_view rest = this->rest();
            if (rest.starts_with("</")) {
                std::size_t tag = position_;
                position_ += 2;
                // A prefix match is enough because ">" must follow the name and optional blanks:
                // for an element ab, the tag </abc> passes here and is refused at the c.
                if (!this->rest().starts_with(element.name))
                    return std::unexpected(Fault{position_, refusals::closed_by_another});
                position_ += element.name.size();
                skip_whitespace();
                if (!this->rest().starts_with('>'))
                    return std::unexpected(Fault{position_, refusals::closed_by_another});
                ++position_;
                element.end = position_;
                // In <a>x</a> content_start is 3, tag is 4 and end is 8, so the content is x
                // without either tag.
                element.content = text_.substr(element.content_start, tag - element.content_start);
                return {};
            }
            // Comments must be tested first, since they too begin with "<!".
            if (rest.starts_with("<!--")) {
                TRY(skip_past("-->"));
            } else if (rest.starts_with("<!") || rest.starts_with("<?")) {
                return std::unexpected(Fault{position_, refusals::xml_not_read});
            } else if (rest.starts_with('<')) {
                element.children.push_back(TRY(this->element(depth + 1)));
            } else {
                // The run is not empty here, as it does not start with "<", so the loop moves on;
                // without a further "<" it reaches the end of the text and the next turn refuses.
                std::string_view run = rest.substr(0, rest.find('<'));
                if (run.find('&') != std::string_view::npos && !references_read(run))
                    return std::unexpected(Fault{position_, refusals::entity_does_not_read});
                position_ += run.size();
            }
        }
    }

    std::string_view text_;
    std::size_t position_ = 0;
};

std::expected<Element, Fault> read_document(Reader& reader) {
    TRY(reader.skip_prolog());
    Element root = TRY(reader.element(1));
    TRY(reader.skip_prolog());
    if (!reader.rest().empty())
        return std::unexpected(Fault{reader.position(), refusals::more_after_session});
    return root;
}

}  // namespace

std::expected<Element, ParseError> read_xml(std::string_view text) {
    Reader reader(text);
    std::expected<Element, Fault> root = read_document(reader);
    if (!root)
        return std::unexpected(refusal(text, root.error().offset, root.error().reason));
    // Without the move, *root would be copied together with its whole tree.
    return std::move(*root);
}

}  // namespace hands::partypoker
