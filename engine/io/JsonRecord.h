#pragma once
// JSON records: plain structs mapped to JSON objects by one field-visiting function.
//
//   struct PlayerData {
//       bool isUnlocked = false;
//       template <class V> void VisitFields(V& v) { v("isUnlocked", isUnlocked); }
//   };
//   struct SaveData {
//       int Coins = 0;
//       std::vector<PlayerData> PlayersData;
//       std::optional<std::string> hashOfSaveData;
//       template <class V> void VisitFields(V& v) {
//           v("Coins", Coins); v("PlayersData", PlayersData); v("hashOfSaveData", hashOfSaveData);
//       }
//   };
//   std::string text = Engine::WriteJson(save);
//   bool ok = Engine::ReadJson(text, save, &error);
//
// Field types: bool, every integer width, float, double, std::string, enums (as their integer;
// use scoped enums or enums with a fixed underlying type), records with VisitFields, and
// std::vector and std::optional of any of these.
//
// Writing is pretty-printed (the layout is described in JsonWriter.h), members in visiting
// order, byte for byte the same for the same values. An empty optional writes no member.
//
// Reading overwrites a field only from a member of exactly its (case-sensitive) name whose
// value fits the field: a missing member, or one of the wrong kind (text for a number, a number
// out of the field's range, a fraction for an integer), keeps the field's value; unknown
// members are ignored. An array replaces the whole vector; an element of the wrong kind
// becomes a default element so later elements keep their positions. A null member empties an
// optional; a missing one leaves it as it was. Vectors and optionals therefore need element
// types that can be default-constructed.
//
// Nothing throws: ReadJson returns false, with a description in `error`, when the text is not
// a JSON object, and then leaves the record untouched.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/io/JsonValue.h"
#include "engine/io/JsonWriter.h"

namespace Engine {

namespace JsonRecordDetail {

// Only used to ask whether a type declares VisitFields.
struct ProbeVisitor {
    template <class F>
    void operator()(std::string_view, F&) {}
};

template <class T>
concept Record = requires(T& record, ProbeVisitor& visitor) {
    record.VisitFields(visitor);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class>
inline constexpr bool kUnsupported = false;

}  // namespace JsonRecordDetail

template <class T>
void WriteJsonValue(JsonWriter& writer, const T& value);
template <class T>
bool ReadJsonValue(JsonNode node, T& value);

namespace JsonRecordDetail {

struct FieldWriter {
    JsonWriter& writer;

    template <class F>
    void operator()(std::string_view name, const F& field) {
        if constexpr (IsOptional<F>::value) {
            if (!field) return;
            writer.Key(name);
            WriteJsonValue(writer, *field);
        } else {
            writer.Key(name);
            WriteJsonValue(writer, field);
        }
    }
};

// Reads one present member into its field; false (and the field unchanged) when the value
// does not fit.
template <class F>
bool ReadField(JsonNode member, F& field) {
    if constexpr (IsOptional<F>::value) {
        if (member.IsNull()) {
            field.reset();
            return true;
        }
        typename F::value_type value = field ? *field : typename F::value_type{};
        if (!ReadJsonValue(member, value)) return false;
        field = std::move(value);
        return true;
    } else {
        return ReadJsonValue(member, field);
    }
}

struct FieldReader {
    JsonNode object;

    template <class F>
    void operator()(std::string_view name, F& field) {
        const JsonNode member = object.Member(name);
        if (member.IsPresent()) ReadField(member, field);
    }
};

// Reads `value` into the one field called `name`, and says how that went.
template <class Outcome>
struct SingleFieldReader {
    std::string_view name;
    JsonNode value;
    Outcome outcome = Outcome::UnknownMember;

    template <class F>
    void operator()(std::string_view fieldName, F& field) {
        if (fieldName != name) return;
        outcome = ReadField(value, field) ? Outcome::Read : Outcome::WrongKind;
    }
};

template <class T>
bool ReadInteger(JsonNode node, T& value) {
    if constexpr (std::is_signed_v<T>) {
        const std::optional<int64_t> number = node.AsInt64();
        if (!number || *number < std::numeric_limits<T>::min() ||
            *number > std::numeric_limits<T>::max())
            return false;
        value = static_cast<T>(*number);
    } else {
        const std::optional<uint64_t> number = node.AsUInt64();
        if (!number || *number > std::numeric_limits<T>::max()) return false;
        value = static_cast<T>(*number);
    }
    return true;
}

template <class T>
bool ReadVector(JsonNode node, T& value) {
    if (!node.IsArray()) return false;
    T elements;
    elements.reserve(node.Size());
    for (size_t i = 0; i < node.Size(); ++i) {
        typename T::value_type element{};
        ReadJsonValue(node.At(i), element);
        elements.push_back(std::move(element));
    }
    value = std::move(elements);
    return true;
}

// A float field takes any number its range can hold; converting a larger one is undefined.
bool ReadFloat(JsonNode node, float& value);

}  // namespace JsonRecordDetail

// Writes one value of a supported field type (see the top of this file).
template <class T>
void WriteJsonValue(JsonWriter& writer, const T& value) {
    using namespace JsonRecordDetail;
    if constexpr (std::is_same_v<T, bool>) {
        writer.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        WriteJsonValue(writer, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        writer.Int(value);
    } else if constexpr (std::is_integral_v<T>) {
        writer.UInt(value);
    } else if constexpr (std::is_same_v<T, float>) {
        writer.Float(value);
    } else if constexpr (std::is_same_v<T, double>) {
        writer.Double(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        writer.String(value);
    } else if constexpr (IsVector<T>::value) {
        writer.BeginArray();
        for (const auto& element : value)
            WriteJsonValue(writer, static_cast<const typename T::value_type&>(element));
        writer.EndArray();
    } else if constexpr (Record<T>) {
        writer.BeginObject();
        FieldWriter fields{writer};
        // VisitFields is declared non-const so one function serves reading and writing; the
        // writer only reads the fields it is handed.
        const_cast<T&>(value).VisitFields(fields);
        writer.EndObject();
    } else {
        static_assert(kUnsupported<T>, "this field type has no JSON form");
    }
}

// Reads one value; false (and `value` unchanged) when the node does not fit the type.
template <class T>
bool ReadJsonValue(JsonNode node, T& value) {
    using namespace JsonRecordDetail;
    if constexpr (std::is_same_v<T, bool>) {
        const std::optional<bool> flag = node.AsBool();
        if (flag) value = *flag;
        return flag.has_value();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        if (!ReadJsonValue(node, number)) return false;
        value = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(node, value);
    } else if constexpr (std::is_same_v<T, float>) {
        return ReadFloat(node, value);
    } else if constexpr (std::is_same_v<T, double>) {
        const std::optional<double> number = node.AsDouble();
        if (number) value = *number;
        return number.has_value();
    } else if constexpr (std::is_same_v<T, std::string>) {
        const std::string* text = node.AsString();
        if (text) value = *text;
        return text != nullptr;
    } else if constexpr (IsVector<T>::value) {
        return ReadVector(node, value);
    } else if constexpr (Record<T>) {
        if (!node.IsObject()) return false;
        FieldReader fields{node};
        value.VisitFields(fields);
        return true;
    } else {
        static_assert(kUnsupported<T>, "this field type has no JSON form");
    }
}

// The record as pretty-printed JSON.
template <class T>
std::string WriteJson(const T& record) {
    static_assert(JsonRecordDetail::Record<T>, "WriteJson takes a record with VisitFields");
    JsonWriter writer;
    WriteJsonValue(writer, record);
    return writer.TakeText();
}

// What ReadJsonMember did.
enum class MemberRead { Read, UnknownMember, WrongKind };

// Overwrites the one field called `name` (case-sensitive) from `value`, by the rules above: a
// value that does not fit leaves the field as it was and reports WrongKind.
template <class T>
MemberRead ReadJsonMember(T& record, std::string_view name, JsonNode value) {
    static_assert(JsonRecordDetail::Record<T>, "ReadJsonMember takes a record with VisitFields");
    JsonRecordDetail::SingleFieldReader<MemberRead> reader{name, value};
    record.VisitFields(reader);
    return reader.outcome;
}

// Overwrites the record's fields from the members of a JSON object (see the top of this file).
template <class T>
bool ReadJson(std::string_view text, T& record, std::string* error = nullptr) {
    static_assert(JsonRecordDetail::Record<T>, "ReadJson takes a record with VisitFields");
    JsonDocument document;
    if (!document.Parse(text, error)) return false;
    if (!document.Root().IsObject()) {
        if (error) *error = "the JSON text is not an object";
        return false;
    }
    ReadJsonValue(document.Root(), record);
    return true;
}

}  // namespace Engine
