// Records: a C++ struct that travels as a JSON object, described once by its
// TypeScript name and its fields in declared order. The description gives the
// struct its codec: written as an object with the members in that order;
// read from an object by key (unknown members skipped) or from an array of
// the fields in order, the trailing optional ones left off; and declared to
// the front end as an interface.
//
// A record is described by a function that argument-dependent lookup finds,
// declared in the struct's own namespace or, for a struct of another module,
// in namespace app:
//
//   constexpr auto json_record(std::type_identity<OwnTournament>, RecordTag) {
//       return record("OwnTournament", field("site", &OwnTournament::site),
//                     field("id", &OwnTournament::id), field("player", &OwnTournament::player));
//   }
//
// Reading errors use the reader's wording: "missing field `x`", "invalid
// length 1, expected struct X with 2 elements", "invalid type: ..., expected
// struct X". An optional field is written as null when empty; in the
// TypeScript of a record the pages send (`input_record`) it may be left out.
//
// A std::variant of such structs is written as one object whose member
// "kind" names the alternative, its fields after it (see KindsCodec).
#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "app/codec.hpp"
#include "app/declare.hpp"

namespace app {

// The tag that lets argument-dependent lookup find descriptions declared in
// namespace app.
struct RecordTag {};

// A member written from what a function makes of the record (a text made of
// two fields, a time written from its milliseconds). Written only.
template <typename Owner, typename Value, typename ValueCodec>
struct Computed {
    using OwnerType = Owner;
    using CodecType = ValueCodec;
    static constexpr bool optional = false;
    static constexpr bool omitted = false;
    static constexpr bool computed = true;

    std::string_view key;
    Value (*make)(const Owner&);
};

template <typename C = void, typename Owner, typename Value>
constexpr auto computed(std::string_view key, Value (*make)(const Owner&)) {
    using Chosen = std::conditional_t<std::is_void_v<C>, Codec<Value>, C>;
    return Computed<Owner, Value, Chosen>{key, make};
}

template <typename Owner, typename... Fields>
struct Record {
    std::string_view name;
    std::tuple<Fields...> fields;
    bool input = false;  // sent by the pages: optional fields may be left out
    // How many fields an array must hold at least; by default those up to the
    // last required one.
    std::size_t least = default_least();
    bool exact = false;   // an array longer than the fields is refused as of the wrong length
    bool arrays = true;   // read from an array of the fields at all

    static constexpr std::size_t default_least() {
        constexpr bool optional[] = {Fields::optional...};
        std::size_t count = 0;
        for (std::size_t index = 0; index < sizeof...(Fields); ++index)
            if (!optional[index])
                count = index + 1;
        return count;
    }

    // The same record read from arrays of at least `count` fields.
    constexpr Record at_least(std::size_t count) const {
        Record changed = *this;
        changed.least = count;
        return changed;
    }
    // The same record read from arrays of exactly as many values as fields.
    constexpr Record exactly() const {
        Record changed = *this;
        changed.least = sizeof...(Fields);
        changed.exact = true;
        return changed;
    }
    // The same record read from objects only.
    constexpr Record objects_only() const {
        Record changed = *this;
        changed.arrays = false;
        return changed;
    }
};

template <typename First, typename... Rest>
constexpr auto record(std::string_view name, First first, Rest... rest) {
    return Record<typename First::OwnerType, First, Rest...>{name, {first, rest...}, false};
}

template <typename First, typename... Rest>
constexpr auto input_record(std::string_view name, First first, Rest... rest) {
    return Record<typename First::OwnerType, First, Rest...>{name, {first, rest...}, true};
}

// A written record whose fields are put together elsewhere, as a tuple.
template <typename... Fields>
constexpr auto record_of(std::string_view name, std::tuple<Fields...> fields) {
    using First = std::tuple_element_t<0, std::tuple<Fields...>>;
    return Record<typename First::OwnerType, Fields...>{name, fields, false};
}

template <typename F>
concept ComputedField = requires { F::computed; };

namespace record_detail {

// The shape error of a record value: not an object nor an array (nor an
// object, when `arrays` is false), or an array too short or too long. Nothing
// when the shape is right.
std::optional<json::Error> check_shape(const json::Value& value, std::string_view name, std::size_t fields,
                                       std::size_t least, bool exact, bool arrays);

// The value of field `index` named `key`: the array's element or the
// object's member; null when absent (a JSON null is present).
const json::Value* present(const json::Value& value, std::size_t index, std::string_view key);

json::Error missing_field(std::string_view key);

// Writes `key: type;` lines of an interface.
std::string interface_body(const std::string& members);

}  // namespace record_detail

template <typename T>
concept Described = requires { json_record(std::type_identity<T>{}, RecordTag{}); };

template <typename T>
struct Codec<T, std::enable_if_t<Described<T>>> {
    static constexpr auto description() { return json_record(std::type_identity<T>{}, RecordTag{}); }

    static std::expected<T, json::Error> read(const json::Value& value) {
        const auto described = description();
        if (auto fault = record_detail::check_shape(value, described.name, std::tuple_size_v<decltype(described.fields)>,
                                                    described.least, described.exact, described.arrays))
            return std::unexpected(std::move(*fault));
        T owner{};
        std::optional<json::Error> error;
        read_fields(value, owner, error, described.fields,
                    std::make_index_sequence<std::tuple_size_v<decltype(described.fields)>>());
        if (error)
            return std::unexpected(std::move(*error));
        return owner;
    }

    static void write(json::Writer& out, const T& value) {
        out.begin_object();
        std::apply([&](const auto&... each) { (write_field(out, value, each), ...); }, description().fields);
        out.end_object();
    }

    static std::string type(TypeScript& ts) {
        const auto described = description();
        return ts.interface(described.name, [](TypeScript& inner) {
            const auto described = description();
            std::string members;
            std::apply([&](const auto&... each) { ((members += member_type(inner, each, described.input)), ...); },
                       described.fields);
            return record_detail::interface_body(members);
        });
    }

private:
    template <typename Fields, std::size_t... Index>
    static void read_fields(const json::Value& value, T& owner, std::optional<json::Error>& error, const Fields& fields,
                            std::index_sequence<Index...>) {
        (read_field(value, Index, owner, error, std::get<Index>(fields)) && ...);
    }

    template <typename F>
    static bool read_field(const json::Value& value, std::size_t index, T& owner, std::optional<json::Error>& error,
                           const F& field) {
        static_assert(!ComputedField<F>, "a record with computed members is written only");
        const json::Value* found = record_detail::present(value, index, field.key);
        if constexpr (F::optional) {
            if (found == nullptr || codec_detail::is_null(*found))
                return true;
        } else if (found == nullptr) {
            error = record_detail::missing_field(field.key);
            return false;
        }
        auto read = F::CodecType::read(*found);
        if (!read) {
            error = std::move(read).error();
            return false;
        }
        owner.*field.member = std::move(*read);
        return true;
    }

    template <typename F>
    static void write_field(json::Writer& out, const T& value, const F& field) {
        if constexpr (F::omitted) {
            const auto& member = value.*field.member;
            if (!member)
                return;
        }
        out.key(field.key);
        if constexpr (ComputedField<F>) {
            F::CodecType::write(out, field.make(value));
        } else if constexpr (F::optional) {
            const auto& member = value.*field.member;
            if (member)
                F::CodecType::write(out, *member);
            else
                out.value(nullptr);
        } else {
            F::CodecType::write(out, value.*field.member);
        }
    }

    template <typename F>
    static std::string member_type(TypeScript& ts, const F& field, bool input) {
        std::string type = F::CodecType::type(ts);
        if (F::omitted)
            return "  " + std::string(field.key) + "?: " + type + ";\n";
        if (F::optional)
            type = grouped(type) + " | null";
        return "  " + std::string(field.key) + (F::optional && input ? "?: " : ": ") + type + ";\n";
    }
};

// One alternative of a variant written with a "kind": the word and the
// alternative's own fields.
template <typename Owner, typename... Fields>
struct Kind {
    std::string_view word;
    std::tuple<Fields...> fields;
};

// An alternative with fields.
template <typename First, typename... Rest>
constexpr auto kind(std::string_view word, First first, Rest... rest) {
    return Kind<typename First::OwnerType, First, Rest...>{word, {first, rest...}};
}

// An alternative without fields.
template <typename Owner>
constexpr auto kind(std::string_view word) {
    return Kind<Owner>{word, {}};
}

// A variant whose alternatives each have a `json_kind(std::type_identity<T>,
// RecordTag)`, declared to the front end as the union `Named::name` of
// object types told apart by "kind". Written only.
template <typename Named, typename Variant>
struct KindsCodec;

template <typename Named, typename... Alternatives>
struct KindsCodec<Named, std::variant<Alternatives...>> {
    static void write(json::Writer& out, const std::variant<Alternatives...>& value) {
        std::visit(
            [&](const auto& alternative) {
                using T = std::decay_t<decltype(alternative)>;
                const auto described = json_kind(std::type_identity<T>{}, RecordTag{});
                out.begin_object().key("kind").value(described.word);
                std::apply(
                    [&](const auto&... each) {
                        ((out.key(each.key), std::decay_t<decltype(each)>::CodecType::write(out, alternative.*each.member)),
                         ...);
                    },
                    described.fields);
                out.end_object();
            },
            value);
    }

    static std::string type(TypeScript& ts) {
        return ts.named(Named::name, [](TypeScript& inner) {
            std::string alternatives;
            ((alternatives += (alternatives.empty() ? "" : " | ") + alternative_type<Alternatives>(inner)), ...);
            return alternatives;
        });
    }

private:
    template <typename T>
    static std::string alternative_type(TypeScript& ts) {
        const auto described = json_kind(std::type_identity<T>{}, RecordTag{});
        std::string members = "kind: \"" + std::string(described.word) + "\"";
        std::apply(
            [&](const auto&... each) {
                ((members += "; " + std::string(each.key) + ": " +
                             std::decay_t<decltype(each)>::CodecType::type(ts)),
                 ...);
            },
            described.fields);
        return "{ " + members + " }";
    }
};

}  // namespace app
