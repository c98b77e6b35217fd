// How one C++ type travels between the pages and the back end: a codec reads
// it from a JSON value, writes it with the JSON writer and names its
// TypeScript type. Codecs compose: a list of T reads and writes through T's
// codec, a record through its fields' (see record_codec.hpp). Every command's
// arguments and answer go through codecs, so the JSON the pages see and the
// types the front end is checked against come from one description. Pure
// functions; any thread.
//
//   struct Codec<T> {
//       static std::expected<T, json::Error> read(const json::Value& value);
//       static void write(json::Writer& out, const T& value);
//       static std::string type(TypeScript& ts);
//   };
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/typescript.hpp"
#include "json/json.hpp"

namespace app {

// What the codecs ask of a JSON value, kept out of line so that this header
// needs only the JSON library's declarations.
namespace codec_detail {
bool is_null(const json::Value& value);
bool is_array(const json::Value& value);
std::size_t size(const json::Value& value);
const json::Value& element(const json::Value& array, std::size_t index);
// The index of the word the value is, when it is a string among `words`.
std::optional<std::size_t> word_index(const json::Value& value, std::span<const std::string_view> words);
// "\"a\" | \"b\"".
std::string word_union(std::span<const std::string_view> words);
}  // namespace codec_detail

template <typename T, typename = void>
struct Codec;

template <>
struct Codec<bool> {
    static std::expected<bool, json::Error> read(const json::Value& value) { return json::as_bool(value); }
    static void write(json::Writer& out, bool value) { out.value(value); }
    static std::string type(TypeScript&) { return "boolean"; }
};

template <>
struct Codec<std::string> {
    static std::expected<std::string, json::Error> read(const json::Value& value) { return json::as_string(value); }
    static void write(json::Writer& out, const std::string& value) { out.value(value); }
    static std::string type(TypeScript&) { return "string"; }
};

// Written only: a text the answer borrows from a constant.
template <>
struct Codec<std::string_view> {
    static void write(json::Writer& out, std::string_view value) { out.value(value); }
    static std::string type(TypeScript&) { return "string"; }
};

// The numbers: each reads with its own range ("expected u32") and writes as
// an integer, or as a fraction for double.
template <typename T, auto Read>
struct NumberCodec {
    static std::expected<T, json::Error> read(const json::Value& value) { return Read(value); }
    static void write(json::Writer& out, T value) {
        if constexpr (std::is_floating_point_v<T>)
            out.value(static_cast<double>(value));
        else if constexpr (std::is_signed_v<T>)
            out.value(static_cast<std::int64_t>(value));
        else
            out.value(static_cast<std::uint64_t>(value));
    }
    static std::string type(TypeScript&) { return "number"; }
};

template <>
struct Codec<std::uint8_t> : NumberCodec<std::uint8_t, json::as_u8> {};
template <>
struct Codec<std::uint32_t> : NumberCodec<std::uint32_t, json::as_u32> {};
template <>
struct Codec<std::uint64_t> : NumberCodec<std::uint64_t, json::as_u64> {};
template <>
struct Codec<std::int64_t> : NumberCodec<std::int64_t, json::as_i64> {};
template <>
struct Codec<double> : NumberCodec<double, json::as_f64> {};

// Written only: the answer's integer kinds that no page sends.
template <>
struct Codec<std::int32_t> {
    static void write(json::Writer& out, std::int32_t value) { out.value(static_cast<std::int64_t>(value)); }
    static std::string type(TypeScript&) { return "number"; }
};

// Any JSON value, passed on as it is.
template <>
struct Codec<json::Value> {
    static std::expected<json::Value, json::Error> read(const json::Value& value);
    static void write(json::Writer& out, const json::Value& value);
    static std::string type(TypeScript&) { return "unknown"; }
};

// Null when empty.
template <typename T>
struct Codec<std::optional<T>> {
    static std::expected<std::optional<T>, json::Error> read(const json::Value& value) {
        if (codec_detail::is_null(value))
            return std::optional<T>();
        auto read = Codec<T>::read(value);
        if (!read)
            return std::unexpected(std::move(read).error());
        return std::optional<T>(std::move(*read));
    }
    static void write(json::Writer& out, const std::optional<T>& value) {
        if (value)
            Codec<T>::write(out, *value);
        else
            out.value(nullptr);
    }
    static std::string type(TypeScript& ts) { return grouped(Codec<T>::type(ts)) + " | null"; }
};

// A JSON array, its elements read and written by `Element`.
template <typename T, typename Element = Codec<T>>
struct ListCodec {
    static std::expected<std::vector<T>, json::Error> read(const json::Value& value) {
        if (!codec_detail::is_array(value))
            return std::unexpected(json::invalid_type(value, "a sequence"));
        const std::size_t count = codec_detail::size(value);
        std::vector<T> elements;
        elements.reserve(count);
        for (std::size_t index = 0; index < count; ++index) {
            auto read = Element::read(codec_detail::element(value, index));
            if (!read)
                return std::unexpected(std::move(read).error());
            elements.push_back(std::move(*read));
        }
        return elements;
    }
    static void write(json::Writer& out, const std::vector<T>& values) {
        out.begin_array();
        for (const T& value : values)
            Element::write(out, value);
        out.end_array();
    }
    static std::string type(TypeScript& ts) { return grouped(Element::type(ts)) + "[]"; }
};

template <typename T>
struct Codec<std::vector<T>> : ListCodec<T> {};

// Written only: a fixed number of values, as a JSON array.
template <typename T, std::size_t N>
struct Codec<std::array<T, N>> {
    static void write(json::Writer& out, const std::array<T, N>& values) {
        out.begin_array();
        for (const T& value : values)
            Codec<T>::write(out, value);
        out.end_array();
    }
    static std::string type(TypeScript& ts) { return grouped(Codec<T>::type(ts)) + "[]"; }
};

// Written only: named values as one JSON object, its members in the order
// the container gives them.
template <typename Container, typename T>
struct NamedValuesCodec {
    static void write(json::Writer& out, const Container& values) {
        out.begin_object();
        for (const auto& [key, value] : values) {
            out.key(key);
            Codec<T>::write(out, value);
        }
        out.end_object();
    }
    static std::string type(TypeScript& ts) { return "Record<string, " + Codec<T>::type(ts) + ">"; }
};

// A map, in its keys' order.
template <typename T>
struct Codec<std::map<std::string, T>> : NamedValuesCodec<std::map<std::string, T>, T> {};

// The TypeScript type of a record whose JSON form its own module owns (a
// stored form, or the parsed hand the readers make): the front end's own type
// for it, which frontend/src/frame/moduleForms.ts adds under `Form::name` to
// the generated interface ModuleForms. A name missing there fails the front
// end's build.
template <typename Form>
std::string module_form_type(TypeScript&) {
    return "ModuleForms[\"" + std::string(Form::name) + "\"]";
}

// A record whose JSON is also a stored form (a file, a database column), read
// and written by its own module.
template <typename T, auto Read, auto Write, typename Form>
struct StoredFormCodec {
    static std::expected<T, json::Error> read(const json::Value& value) { return Read(value); }
    static void write(json::Writer& out, const T& value) { Write(out, value); }
    static std::string type(TypeScript& ts) { return module_form_type<Form>(ts); }
};

// A record that its own module writes for the pages.
template <typename T, auto Write, typename Form>
struct ModuleWrittenCodec {
    static void write(json::Writer& out, const T& value) { Write(out, value); }
    static std::string type(TypeScript& ts) { return module_form_type<Form>(ts); }
};

// An enumeration whose values are, in order, the words of `Words::words`,
// named `Words::name` in TypeScript. A value that is no such word is refused
// with the JSON reader's unknown-variant error.
template <typename T, typename Words>
struct IndexedWordsCodec {
    static std::expected<T, json::Error> read(const json::Value& value) {
        if (auto index = codec_detail::word_index(value, Words::words))
            return static_cast<T>(*index);
        return std::unexpected(json::unknown_variant(value, Words::words));
    }
    static void write(json::Writer& out, T value) { out.value(Words::words[static_cast<std::size_t>(value)]); }
    static std::string type(TypeScript& ts) {
        return ts.named(Words::name, [](TypeScript&) { return codec_detail::word_union(Words::words); });
    }
};

// Named values in a chosen order.
template <typename T>
struct Codec<std::vector<std::pair<std::string, T>>> : NamedValuesCodec<std::vector<std::pair<std::string, T>>, T> {};

// The answer of a command with nothing to return.
struct Nothing {};

template <>
struct Codec<Nothing> {
    static void write(json::Writer& out, Nothing) { out.value(nullptr); }
    static std::string type(TypeScript&) { return "null"; }
};

// A value of one of a closed set of words, each written as its text: `Words`
// gives `read`, `write` and `all` (every value, in the order the type lists them).
template <typename T, typename Words>
struct WordsCodec {
    static std::expected<T, json::Error> read(const json::Value& value) { return Words::read(value); }
    static void write(json::Writer& out, T value) { Words::write(out, value); }
    static std::string type(TypeScript& ts) {
        return ts.named(Words::name, [](TypeScript&) {
            std::string union_text;
            for (T value : Words::all) {
                json::Writer word;
                Words::write(word, value);
                union_text += (union_text.empty() ? "" : " | ") + word.take();
            }
            return union_text;
        });
    }
};

}  // namespace app
