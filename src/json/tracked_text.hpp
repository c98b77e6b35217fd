// A text handed to nlohmann-json's SAX parser byte by byte, with a record of
// how far the parser has read it. The parser's callbacks carry no place, so a
// handler that must place what it meets (a duplicate member, the end of a
// value) looks at the progress instead. One progress per parse; neither type
// is shared between threads.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

namespace json {

// How far the parser has read a text.
struct ReadProgress {
    explicit ReadProgress(std::string_view text) : start(text.data()), reached(text.data()) {}

    const char* start;
    const char* reached;  // one past the last byte handed out
    bool ended = false;   // the parser has asked for a byte past the end

    // The bytes handed out so far.
    std::size_t read() const { return static_cast<std::size_t>(reached - start); }

    // The offset just past the value the parser has just reported: its lexer
    // reads one byte past a number, unless the text ended there.
    std::size_t value_end(bool number) const { return read() - (number && !ended ? 1 : 0); }
};

// The parser's input iterator: hands out the bytes and records its progress.
class TrackedIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TrackedIterator(const char* at, ReadProgress* progress) : at_(at), progress_(progress) {}

    reference operator*() const { return *at_; }

    TrackedIterator& operator++() {
        progress_->reached = ++at_;
        return *this;
    }

    TrackedIterator operator++(int) {
        TrackedIterator before = *this;
        ++*this;
        return before;
    }

    // The parser compares with the end before each byte it takes.
    friend bool operator==(const TrackedIterator& a, const TrackedIterator& b) {
        const bool same = a.at_ == b.at_;
        if (same)
            a.progress_->ended = true;
        return same;
    }

private:
    const char* at_;
    ReadProgress* progress_;
};

}  // namespace json
